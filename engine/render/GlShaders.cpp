/*
 * Holds the GLSL text of the mesh, CPU-built triangle and sky programs and turns a pair of such
 * texts into a linked GL program. Build compiles the two stages through Compile, links them and
 * hands back the program id, which the caller then owns. A failure at any step yields 0, with the
 * driver's log in the error string and the objects created so far released.
 */
#include "engine/render/GlShaders.h"

#include <vector>

namespace engine::gl_shaders {

// The model matrix arrives per instance as four column vectors in locations 4 to 7. Normals go
// through the inverse transpose, which keeps them perpendicular to the surface under non-uniform
// scale; it does not keep their length, so the fragment stage normalizes them.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
uniform vec4 uUvScaleOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// The order matters: lighting scales the base colour first, the highlight is mixed in after it so
// that shade does not darken the glow, and fog comes last so that distance hides both. Alpha stays
// that of texture times colours throughout. With a highlight width of 0.02 the band is full up to
// 0.02 from the plane and gone at 0.04. Back faces flip their normal, so double-sided surfaces are
// lit from the side that is seen.
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
uniform int uHighlight;
uniform vec3 uCutNormal;
uniform vec3 uCutOrigin;
uniform vec4 uHighlightColor;
uniform float uHighlightWidth;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uSunDirection), 0.0);
        rgb *= uAmbient + uSunColor * diffuse;
    }
    if (uHighlight != 0) {
        // A glowing band where the cut plane crosses the surface; the side that comes off
        // is tinted a little.
        float d = dot(vWorld - uCutOrigin, uCutNormal);
        float band = 1.0 - smoothstep(uHighlightWidth, uHighlightWidth * 2.0, abs(d));
        rgb = mix(rgb, uHighlightColor.rgb, band * uHighlightColor.a);
        if (d > 0.0) rgb = mix(rgb, uHighlightColor.rgb, 0.15 * uHighlightColor.a);
    }
    if (uFog != 0) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        rgb = mix(rgb, uFogColor, f);
    }
    fragColor = vec4(rgb, base.a);
}
)";

// Positions are already in world space, so there is no model matrix and the fog distance uses them
// directly.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

const char* const kDynamicFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uFog != 0) {
        float f = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
        c.rgb = mix(c.rgb, uFogColor, f);
    }
    fragColor = c;
}
)";

// The corners are (-1,-1), (3,-1) and (-1,3), made from the vertex index alone, so no vertex
// attributes are needed. They wind counter-clockwise and lie at NDC depth 0, not on the far plane,
// so the culling and depth state in force decides whether the sky shows and what it covers.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Unprojects the pixel on the near and far planes; the difference is the view ray. Above the
// horizon the exponent below 1 makes the top colour come in quickly: at dir.y 0.5 the mix is
// already about 0.68. Below it, the ground colour is reached in full at dir.y -0.25.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55))
                          : mix(uHorizon, uGround, pow(min(-dir.y * 4.0, 1.0), 0.6));
    fragColor = vec4(c, 1.0);
}
)";

namespace {

/// The info log of a shader or program (`getIv`/`getLog` are the matching GL functions).
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint length = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the terminating zero and is 0 when there is no log; one zeroed char at
    // least keeps the result a valid empty string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    getLog(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}

GLuint Compile(const GlFunctions& gl, GLenum kind, bool es, const char* body, std::string* error) {
    // GLSL wants the version line before everything else, so it goes in as the first of two source
    // strings and the bodies must not carry their own.
    const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    const char* sources[2] = {header, body};
    GLuint shader = gl.CreateShader(kind);
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    // The log belongs to the shader object, so it is read before the delete.
    if (error)
        *error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader: " + InfoLog(shader, gl.GetShaderiv, gl.GetShaderInfoLog);
    gl.DeleteShader(shader);
    return 0;
}

}  // namespace

GLuint Build(const GlFunctions& gl, bool es, const char* vertex, const char* fragment, std::string* error) {
    GLuint vs = Compile(gl, GL_VERTEX_SHADER, es, vertex, error);
    if (!vs) return 0;
    GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, es, fragment, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return 0;
    }
    GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program, so from
    // here on deleting the program is enough.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    if (error) *error = "link: " + InfoLog(program, gl.GetProgramiv, gl.GetProgramInfoLog);
    gl.DeleteProgram(program);
    return 0;
}

}  // namespace engine::gl_shaders
