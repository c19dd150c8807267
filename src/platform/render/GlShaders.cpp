/*
 * Turns the GLSL text held here into linked GL programs. Build picks a vertex and a fragment
 * source by kind, puts the version line for the context in front of both, compiles each through
 * Compile and links the pair. Nothing is kept between calls, so the caller owns the returned
 * program and a GL context must be current. Vertex sources fix their attribute locations, so
 * vertex buffers have to follow the same numbering.
 */
#include "platform/render/GlShaders.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {
namespace {

// The world position is passed on because the fragment stage measures light and fog distances in
// world space. Normals get their own matrix, since uModel would tilt them under uneven scaling,
// and are normalized again per pixel because interpolation shortens them. Point and spot lights
// fade to zero at their range: at distance 5 with range 10, k is 1 - 25/100 = 0.75 and the light
// keeps 0.75 squared, about 0.56.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
}
)";

// Ambient + up to 8 lights (directional, point, spot) + linear distance fog.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPos[8];     // xyz position, w kind: 0 directional, 1 point, 2 spot
uniform vec3 uLightDir[8];     // where the light shines (directional, spot)
uniform vec3 uLightColor[8];   // colour x intensity
uniform vec3 uLightParams[8];  // range, cos of the outer and inner cone
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform int uHasTex;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 base = uColor;
    // Images are stored top row first; mesh UVs count v from the bottom.
    if (uHasTex == 1) base *= texture(uTex, vec2(vUv.x, 1.0 - vUv.y));
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 L;
        float att = 1.0;
        if (uLightPos[i].w < 0.5) {
            L = -uLightDir[i];
        } else {
            vec3 d = uLightPos[i].xyz - vWorld;
            float dist = length(d);
            L = d / max(dist, 1e-4);
            float r = max(uLightParams[i].x, 1e-3);
            float k = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
            att = k * k;
            if (uLightPos[i].w > 1.5) att *= smoothstep(uLightParams[i].y, uLightParams[i].z, dot(-L, uLightDir[i]));
        }
        light += uLightColor[i] * max(dot(n, L), 0.0) * att;
    }
    vec3 c = base.rgb * light + uEmission;
    if (uFog == 1) {
        float f = clamp((length(vWorld - uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    fragColor = vec4(c, base.a);
}
)";

// A full-screen triangle from the vertex id alone.
const char* kFullScreenVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 of the triangle above land at (-1,-1), (3,-1) and (-1,3), which covers the
// screen. Each pixel is taken back to a world point on the far plane, and its direction from the
// camera picks the colour, so uInvViewProj and uCameraPos must describe the same camera. Exponents
// below 1 keep the horizon band narrow: at d.y = 0.1 the sky share is already about 0.25.
const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSky;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(p.xyz / p.w - uCameraPos);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uSky, pow(d.y, 0.6)) : mix(uHorizon, uGround, pow(-d.y, 0.35));
    fragColor = vec4(c, 1.0);
}
)";

// Corners are offset along the camera's right and up axes, so the quad faces the view however the
// camera turns. With corners at -1 and 1, aSize is the full width in world units. The fragment
// stage relies on that range too: alpha reaches zero at corner length 1, which hides the square's
// tips and leaves a disc.
const char* kBillboardVertex = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 w = aCenter + (uCamRight * aCorner.x + uCamUp * aCorner.y) * (aSize * 0.5);
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(w, 1.0);
}
)";

// Soft round particles without a texture.
const char* kBillboardFragment = R"(
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float k = clamp(1.0 - length(vCorner), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * k * k * (3.0 - 2.0 * k));
}
)";

// Positions are pixels from the top left with y downwards, hence the flipped y. On an 800 by 600
// screen, (0,0) becomes (-1,1) and (400,150) becomes (0,0.5). uScreen must not be zero.
const char* kFlat2DVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Mode 0: flat colour; 1: colour x image; 2: colour with the atlas as alpha (text).
const char* kFlat2DFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTex, vUv);
    else if (uMode == 2) c.a *= texture(uTex, vUv).r;
    fragColor = c;
}
)";

// Pixels in the same uGrainSize cell share one hash value, and uSeed shifts the pattern. An
// intensity of 0.2 gives values from 0.4 to 0.6, which the blend turns into factors of 0.8 to 1.2.
const char* kGrainFragment = R"(
in vec2 vNdc;
uniform float uIntensity;
uniform float uGrainSize;
uniform float uSeed;
out vec4 fragColor;
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
void main() {
    vec2 cell = floor(gl_FragCoord.xy / uGrainSize);
    float n = Hash(cell + vec2(uSeed * 17.0, uSeed * 29.0));
    // Drawn with a 2x multiply blend: 0.5 leaves the picture as it is.
    fragColor = vec4(vec3(0.5 + (n - 0.5) * uIntensity), 1.0);
}
)";

// Returns a shader the caller must delete, or 0 with the driver's log in error. On success error
// is left untouched.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The reported length includes the terminating zero and may be 0. One zeroed byte is the
        // minimum, so log.data() is still a valid empty string.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string("shader compile failed: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned int GlShaders::Build(GlProgramKind kind, bool gles, std::string& error) {
    // GLSL wants the version line before anything else, so it has to lead the joined text. ES
    // fragment shaders have no default float precision, so it is declared here.
    const std::string prefix =
        gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const char* vs = nullptr;
    const char* fs = nullptr;
    switch (kind) {
        case GlProgramKind::Lit:
            vs = kLitVertex;
            fs = kLitFragment;
            break;
        case GlProgramKind::Sky:
            vs = kFullScreenVertex;
            fs = kSkyFragment;
            break;
        case GlProgramKind::Billboard:
            vs = kBillboardVertex;
            fs = kBillboardFragment;
            break;
        case GlProgramKind::Flat2D:
            vs = kFlat2DVertex;
            fs = kFlat2DFragment;
            break;
        case GlProgramKind::Grain:
            vs = kFullScreenVertex;
            fs = kGrainFragment;
            break;
        case GlProgramKind::Count: return 0;
    }
    GLuint v = Compile(GL_VERTEX_SHADER, prefix + vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, prefix + fs, error);
    if (!f) {
        // The vertex shader has already compiled and would leak if it were not deleted on this
        // path.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing this
    // before the status check covers both outcomes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    // Stages that compile alone can still fail here, for example when a fragment input has no
    // matching vertex output.
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("shader link failed: ") + log.data();
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace platform
