/*
 * Defines one table of OpenGL entry points from a single list, so that the members, their pointer
 * types and the names looked up cannot drift apart. The list macro is expanded here to declare the
 * members and again in Load to fill them, which must succeed before a member is called. Setting
 * GL_GLES_PROTOTYPES to 0 ahead of gl3.h keeps that header from declaring the gl functions
 * themselves, so calls go through the table.
 */
#pragma once
// Internal to the GL backend: the OpenGL functions it calls, fetched from the context at start
// (SDL_GL_GetProcAddress), so one build drives an OpenGL ES 3 context or a desktop 3.3 core
// one alike. Only the subset both share is listed.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

namespace engine {

class GlContext;

// Each entry gives the pointer type, the member name and the GL symbol, and X is whatever macro
// the user passes in. The entry for glClear becomes the member PFNGLCLEARPROC Clear = nullptr in
// the struct, and in Load a lookup of "glClear" cast to that type. A new function needs one entry
// here and nothing else, but it also becomes a requirement: a context that lacks it makes Load
// fail. Every line except the last has to end in a backslash, or the list is cut short.
#define ZEM_GL_FUNCTIONS(X)                                                \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)              \
    X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                    \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)        \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)  \
    X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                       \
    X(PFNGLCLEARPROC, Clear, glClear)                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)              \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)              \
    X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                 \
    X(PFNGLCULLFACEPROC, CullFace, glCullFace)                             \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)              \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)              \
    X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                 \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
    X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                          \
    X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                          \
    X(PFNGLDISABLEPROC, Disable, glDisable)                                \
    X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                       \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced) \
    X(PFNGLENABLEPROC, Enable, glEnable)                                   \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish, glFinish)                                   \
    X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                          \
    X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                       \
    X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                    \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)        \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)           \
    X(PFNGLGETERRORPROC, GetError, glGetError)                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)  \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                 \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                    \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
    X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                    \
    X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                    \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)              \
    X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                       \
    X(PFNGLSCISSORPROC, Scissor, glScissor)                                \
    X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                 \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)              \
    X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                          \
    X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                          \
    X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                          \
    X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                          \
    X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                          \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)     \
    X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor) \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
    X(PFNGLVIEWPORTPROC, Viewport, glViewport)

// Holds the entry points as plain pointers, so gl.Clear(...) reads like a method but is a call
// through a member that is null until Load has set it. A failed Load can leave the table partly
// filled, so one non-null member does not prove the rest.
struct GlFunctions {
// The symbol is unused here; the null default lets GlRenderBackend::Impl::Stop tell whether
// DeleteBuffers was fetched.
#define ZEM_GL_MEMBER(type, name, symbol) type name = nullptr;
    ZEM_GL_FUNCTIONS(ZEM_GL_MEMBER)
#undef ZEM_GL_MEMBER

    /// Fetches every function; false (naming the first one missing in `missing`) when the
    /// context lacks one.
    bool Load(const GlContext& context, std::string* missing);
};

}  // namespace engine
