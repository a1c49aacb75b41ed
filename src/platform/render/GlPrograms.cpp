/*
 * Holds the GLSL sources and turns them into linked programs, then answers uniform lookups for
 * them. Build puts the skinning variant in front of a vertex shader body, Program compiles and
 * links a pair, and Compile adds the version header. One error string is passed through the whole
 * build, so the first failure stops the rest and is what the caller gets back. The attribute
 * locations written in the shaders must match those set where the vertex arrays are made.
 */
#include "platform/render/GlPrograms.h"

#include "platform/render/Skinning.h"

namespace mf {
namespace {

// Skinning, shared by the lit and the shadow pass: up to four bones of the palette move each
// vertex of a skinned mesh (the same sum as SkinPoint on the CPU). Meshes without bones draw
// with programs whose Skin() is the identity, which the compiler folds away.
const char* const kSkinVs = R"(
layout(location = 4) in vec4 aJoints;
layout(location = 5) in vec4 aWeights;
uniform mat4 uBones[BONES];
mat4 Skin() {
    return uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
           uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
}
)";

// Declares no bone uniforms or attributes, so a plain mesh needs neither set.
const char* const kNoSkinVs = R"(
mat4 Skin() { return mat4(1.0); }
)";

// A vertex shader with the skinning (or none) in front of it.
std::string WithSkin(const char* body, bool skinned) {
    // GLSL wants a constant array size, so the first BONES in the text, the one in the brackets,
    // is replaced by the number. The limit then comes from kMaxBones alone and cannot drift from
    // the shader.
    std::string skin = skinned ? kSkinVs : kNoSkinVs;
    if (skinned) skin.replace(skin.find("BONES"), 5, std::to_string(kMaxBones));
    return skin + body;
}

// With IN_WORLD defined, uModel and uNormalMat go unused, so their locations may be -1, which
// glUniform calls silently ignore. The normal is not normalized here; the fragment shader does
// that after interpolation.
const char* const kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
#ifdef IN_WORLD
    // A batch's vertices are in the world already.
    vec4 world = vec4(aPos, 1.0);
    vNormal = aNormal;
#else
    mat4 skin = Skin();
    vec4 world = uModel * (skin * vec4(aPos, 1.0));
    vNormal = uNormalMat * (mat3(skin) * aNormal);
#endif
    vWorld = world.xyz;
    vUv = aUv * uTiling;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Sunlight is scaled by wrap, which is 1 facing the sun, 0.075 edge-on and 0 facing away; full
// shadow still leaves 35% of it. The shadow bias grows from 0.0008 for a surface facing the sun to
// 0.0028 at a grazing angle, to keep a surface from shading itself. Points outside the shadow map
// count as lit. uFog holds start, end and an on switch: with fog from 10 to 50, a point 30 away is
// half fog. Fog comes last, so it covers unlit and glowing surfaces too.
const char* const kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform int uUseTex;
uniform sampler2D uTex;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec3 uFogColor;
uniform vec3 uFog;
uniform vec3 uCamPos;
uniform int uShadows;
uniform mat4 uLightViewProj;
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColor;
float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    // From the world position here rather than per vertex: the vertices are shaded on one
    // thread in software rendering, the pixels on all of them, and only sunlit pixels need it.
    vec4 s = uLightViewProj * vec4(vWorld, 1.0);
    vec3 p = s.xyz / s.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float slope = 1.0 - clamp(dot(n, uSunDir), 0.0, 1.0);
    float ref = p.z - (0.0008 + 0.002 * slope);
    // One filtered tap: the sampler's own 2x2 comparison softens the edge enough for our look,
    // and software rendering cannot afford more.
    return texture(uShadowMap, vec3(p.xy, ref));
}
void main() {
    vec4 base = uColor * vColor;
    if (uUseTex == 1) base *= texture(uTex, vUv);
    vec3 color;
    if (uUnlit == 1) {
        color = base.rgb + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        float ndl = max(dot(n, uSunDir), 0.0);
        float shadow = ndl > 0.0 ? Shadow(n) : 1.0;
        vec3 ambient = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        // A soft wrap keeps the faces turned from the sun readable on a small screen.
        float wrap = ndl * 0.85 + 0.15 * (dot(n, uSunDir) * 0.5 + 0.5);
        color = base.rgb * (ambient + uSunColor * wrap * mix(0.35, 1.0, shadow)) + uEmission;
    }
    if (uFog.z > 0.5) {
        float d = length(vWorld - uCamPos);
        float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    fragColor = vec4(color, base.a);
}
)";

// Must place vertices just as the lit pass does, skin first and then model, or shadows would come
// away from their meshes.
const char* const kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * (uModel * (Skin() * vec4(aPos, 1.0))); }
)";

// Depth is written by the fixed pipeline; the colour is only there to give the shader an output.
const char* const kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// One triangle reaching to 3 on each axis covers the whole -1..1 square without a diagonal seam.
// The corners come from gl_VertexID, so it is drawn as three vertices with no attributes, though a
// core profile still wants a vertex array bound.
const char* const kSkyVs = R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
    vNdc = kCorners[gl_VertexID];
    // Just inside the far plane, so it passes the depth test where nothing was drawn.
    gl_Position = vec4(vNdc, 0.999999, 1.0);
}
)";

// Each pixel is taken back to the near and far planes, and the line between the two points is the
// view direction. Above the horizon the 0.6 power makes the top colour come in early; below it the
// ground colour is full once dir.y reaches -0.25.
const char* const kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(clamp(dir.y, 0.0, 1.0), 0.6))
                          : mix(uHorizon, uGround, clamp(-dir.y * 4.0, 0.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// Particles, lines and minimap markers: coloured triangles; uv spans -1..1 over a round dot.
const char* const kColorVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// A round dot is solid to 0.7 of its radius and fades out at 1, so the square's corners, at about
// 1.41, vanish. Nearly invisible pixels are discarded, which also keeps them from writing depth.
const char* const kColorFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uRound;
out vec4 fragColor;
void main() {
    float a = 1.0;
    if (uRound == 1) a = 1.0 - smoothstep(0.7, 1.0, length(vUv));
    if (vColor.a * a <= 0.004) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Positions are in the units of uScreen with y running down from the top left: on an 800 by 600
// screen, (400, 150) becomes (0, 0.5).
const char* const kUiVs = R"(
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

const char* const kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uUseTex;
uniform int uFlipV;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec2 uv = uFlipV == 1 ? vec2(vUv.x, 1.0 - vUv.y) : vUv;
    vec4 c = vColor;
    if (uUseTex == 1) c *= texture(uTex, uv);
    fragColor = c;
}
)";

}  // namespace

// A name the program does not use is cached as -1 like any other result, so it is not asked for
// again either.
GLint GlPrograms::U(GLuint program, const char* name) {
    auto& cache = uniforms_[program];
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    const GLint loc = glGetUniformLocation(program, name);
    cache.emplace(name, loc);
    return loc;
}

GLuint GlPrograms::Compile(GLenum kind, const char* body, std::string& error) {
    // The version line has to come before any other code, so the bodies carry none and defines are
    // added after it. GLES has no default float precision in fragment shaders, hence the precision
    // lines.
    const std::string header =
        gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    const std::string source = header + body;
    const char* text = source.c_str();
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint okFlag = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &okFlag);
    if (!okFlag) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Returns 0 at once if an earlier program failed, which keeps the first error from being
// overwritten and lets Build call this in a row without checks.
GLuint GlPrograms::Program(const char* vs, const char* fs, std::string& error) {
    if (!error.empty()) return 0;
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion and go when the program does, so nothing else
    // has to keep track of them.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint okFlag = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &okFlag);
    if (!okFlag) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shaders do not link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// After a failure the failed program and those following it are 0, while the ones already linked
// remain until Free.
std::string GlPrograms::Build(bool gles) {
    gles_ = gles;
    std::string error;
    lit = Program(WithSkin(kLitVs, false).c_str(), kLitFs, error);
    litSkinned = Program(WithSkin(kLitVs, true).c_str(), kLitFs, error);
    // The define goes in front of the body so that the #ifdef inside main sees it. Skin() is still
    // declared but not called.
    litWorld = Program(("#define IN_WORLD\n" + WithSkin(kLitVs, false)).c_str(), kLitFs, error);
    depth = Program(WithSkin(kDepthVs, false).c_str(), kDepthFs, error);
    depthSkinned = Program(WithSkin(kDepthVs, true).c_str(), kDepthFs, error);
    sky = Program(kSkyVs, kSkyFs, error);
    color = Program(kColorVs, kColorFs, error);
    ui = Program(kUiVs, kUiFs, error);
    return error;
}

// Resetting the whole object also empties the uniform cache. That matters because GL may hand out
// the same program number again, and the old locations would then be wrong. The context that made
// the programs must still be current.
void GlPrograms::Free() {
    for (GLuint p : {lit, litSkinned, litWorld, depth, depthSkinned, sky, color, ui})
        if (p) glDeleteProgram(p);
    *this = GlPrograms{};
}

}  // namespace mf
