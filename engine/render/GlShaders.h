#pragma once
// Internal to the GL backend: the shader programs (lit and unlit meshes with the cut-plane
// highlight, CPU-built triangles and the UI, the sky gradient), written once for OpenGL ES
// 3.00 and desktop GLSL 3.30 (only the version line differs), and building them.

#include <string>

#include "engine/render/GlFunctions.h"

namespace engine::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

/// Compiles and links a program; 0 with `error` set when it fails.
GLuint Build(const GlFunctions& gl, bool es, const char* vertex, const char* fragment, std::string* error);

}  // namespace engine::gl_shaders
