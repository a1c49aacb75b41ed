#include "platform/render/Renderer.h"

#include <epoxy/gl.h>
#include <stb_easy_font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>
#include <unordered_map>

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Skinning.h"

namespace mf {
namespace {

// ---------------------------------------------------------------------------------------------
// Shaders: one source for desktop GL 3.3 and GLES 3.0; the version line is chosen at run time.
// ---------------------------------------------------------------------------------------------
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

const char* const kNoSkinVs = R"(
mat4 Skin() { return mat4(1.0); }
)";

// A vertex shader with the skinning (or none) in front of it.
std::string WithSkin(const char* body, bool skinned) {
    std::string skin = skinned ? kSkinVs : kNoSkinVs;
    if (skinned) skin.replace(skin.find("BONES"), 5, std::to_string(kMaxBones));
    return skin + body;
}

const char* const kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform mat3 uNormalMat;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
out vec4 vColor;
void main() {
    mat4 skin = Skin();
    vec4 world = uModel * (skin * vec4(aPos, 1.0));
    vWorld = world.xyz;
    vNormal = uNormalMat * (mat3(skin) * aNormal);
    vUv = aUv * uTiling;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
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
uniform highp sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
out vec4 fragColor;
float Shadow(vec3 n) {
    if (uShadows == 0) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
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

const char* const kDepthVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * (Skin() * vec4(aPos, 1.0)); }
)";

const char* const kDepthFs = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

const char* const kSkyVs = R"(
const vec2 kCorners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vNdc;
void main() {
    vNdc = kCorners[gl_VertexID];
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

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

// Pixel coordinates from floats that game code or the interface set: NaN and huge values
// become something GL accepts instead of undefined conversions.
int ToPixel(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f));
}

// The material a mesh part draws with: the renderer's list holds one per part, the last standing
// in for parts beyond it, and an empty list draws the default material.
const Material& PartMaterial(const std::vector<Material>& materials, std::size_t part) {
    static const Material kDefault;
    return materials.empty() ? kDefault : materials[std::min(part, materials.size() - 1)];
}

struct ColorVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, colorVbo = 0, skinVbo = 0;
    bool skinned = false;
    std::vector<Material> materials;               // a model's own, drawn when the renderer keeps the default
    std::vector<std::pair<GLint, GLsizei>> parts;  // first vertex, count
    glm::vec3 center{0};
    float radius = 0;
    int triangles = 0;
};

struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

struct UiTexture {
    GLuint texture = 0;
    uint64_t version = 0;
    uint64_t lastFrame = 0;
    std::weak_ptr<const UiImage> owner;
};

}  // namespace

struct Renderer::Impl {
    Engine& engine;
    RendererOptions options;
    std::string error;
    GLuint lit = 0, depth = 0, sky = 0, color = 0, ui = 0;
    GLuint litSkinned = 0, depthSkinned = 0;  // the same for skinned meshes
    GLuint litInUse = 0;
    GLuint emptyVao = 0, dynVao = 0, dynVbo = 0, uiVao = 0, uiVbo = 0;
    GLuint shadowFbo = 0, shadowTex = 0, whiteTex = 0;
    Target frame;
    std::unordered_map<uint32_t, Target> targets;
    std::unordered_map<std::string, GpuMesh> meshes;
    std::unordered_map<std::string, GLuint> textures;
    std::unordered_map<const UiImage*, UiTexture> uiTextures;
    std::set<std::string> reported;
    std::unordered_map<GLuint, std::unordered_map<std::string, GLint>> uniforms;
    RenderStats stats;
    bool overlay = false;
    float frameTime = 0.0f;
    uint64_t frameNo = 0;
    glm::mat4 lightViewProj{1.0f};
    bool shadowReady = false;

    Impl(Engine& e, RendererOptions o) : engine(e), options(o) {
        options.shadowMapSize = std::clamp(options.shadowMapSize, 256, 4096);
    }

    void ReportOnce(const std::string& message) {
        if (reported.insert(message).second) LogError(message);
    }

    GLint U(GLuint program, const char* name) {
        auto& cache = uniforms[program];
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        const GLint loc = glGetUniformLocation(program, name);
        cache.emplace(name, loc);
        return loc;
    }

    GLuint Compile(GLenum kind, const char* body, std::string& err) {
        const std::string header = options.gles
                                       ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       : "#version 330 core\n";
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
            err = std::string("shader does not compile: ") + log;
            glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    GLuint Program(const char* vs, const char* fs) {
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

    void Init() {
        lit = Program(WithSkin(kLitVs, false).c_str(), kLitFs);
        litSkinned = Program(WithSkin(kLitVs, true).c_str(), kLitFs);
        depth = Program(WithSkin(kDepthVs, false).c_str(), kDepthFs);
        depthSkinned = Program(WithSkin(kDepthVs, true).c_str(), kDepthFs);
        sky = Program(kSkyVs, kSkyFs);
        color = Program(kColorVs, kColorFs);
        ui = Program(kUiVs, kUiFs);
        if (!error.empty()) return;
        glGenVertexArrays(1, &emptyVao);
        glGenVertexArrays(1, &dynVao);
        glGenBuffers(1, &dynVbo);
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                              reinterpret_cast<void*>(offsetof(ColorVertex, color)));
        glGenVertexArrays(1, &uiVao);
        glGenBuffers(1, &uiVbo);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<void*>(offsetof(UiVertex, color)));
        glBindVertexArray(0);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTex);
        glBindTexture(GL_TEXTURE_2D, whiteTex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

        if (options.shadows) {
            const int size = options.shadowMapSize;
            glGenTextures(1, &shadowTex);
            glBindTexture(GL_TEXTURE_2D, shadowTex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                         GL_UNSIGNED_INT, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
            glGenFramebuffers(1, &shadowFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
            const GLenum none = GL_NONE;
            glDrawBuffers(1, &none);
            glReadBuffer(GL_NONE);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                LogWarning("the shadow map is not supported here: drawing without shadows");
                options.shadows = false;
            }
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        }
    }

    void FreeTarget(Target& t) {
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.color) glDeleteTextures(1, &t.color);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        t = Target{};
    }

    bool EnsureTarget(Target& t, int w, int h) {
        w = std::max(w, 1);
        h = std::max(h, 1);
        if (t.fbo && t.width == w && t.height == h) return true;
        FreeTarget(t);
        t.width = w;
        t.height = h;
        glGenTextures(1, &t.color);
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (!complete) {
            ReportOnce("a render target of " + std::to_string(w) + "x" + std::to_string(h) +
                       " is not supported");
            FreeTarget(t);
        }
        return complete;
    }

    GpuMesh Upload(const MeshData& data) {
        GpuMesh g;
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        // Vertex colours (white without them), and for a skinned mesh its bones and weights.
        std::vector<glm::vec4> colors = data.colors;
        colors.resize(data.vertices.size(), glm::vec4(1));
        glGenBuffers(1, &g.colorVbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.colorVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(glm::vec4)),
                     colors.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
        g.skinned = data.joints.size() == data.vertices.size() &&
                    data.weights.size() == data.vertices.size() && !data.vertices.empty();
        if (g.skinned) {
            std::vector<glm::vec4> skin;
            skin.reserve(data.vertices.size() * 2);
            for (std::size_t i = 0; i < data.vertices.size(); ++i) {
                skin.push_back(data.joints[i]);
                skin.push_back(data.weights[i]);
            }
            glGenBuffers(1, &g.skinVbo);
            glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(glm::vec4)),
                         skin.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(4);
            glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), nullptr);
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4),
                                  reinterpret_cast<void*>(sizeof(glm::vec4)));
        }
        glBindVertexArray(0);
        for (std::size_t i = 0; i < data.partStarts.size(); ++i) {
            const std::size_t end =
                i + 1 < data.partStarts.size() ? data.partStarts[i + 1] : data.vertices.size();
            g.parts.push_back(
                {static_cast<GLint>(data.partStarts[i]), static_cast<GLsizei>(end - data.partStarts[i])});
        }
        g.center = (data.boundsMin + data.boundsMax) * 0.5f;
        g.radius = glm::length(data.boundsMax - data.boundsMin) * 0.5f;
        // A pose may reach past the resting bounds (an arm raised): cull skinned meshes generously.
        if (g.skinned) g.radius *= 1.5f;
        g.triangles = static_cast<int>(data.TriangleCount());
        return g;
    }

    const GpuMesh& MeshNamed(const std::string& name) {
        auto it = meshes.find(name);
        if (it != meshes.end()) return it->second;
        MeshData data;
        if (IsModelName(name)) return meshes.emplace(name, ModelMeshNamed(name)).first->second;
        if (!MakeBuiltinMesh(name, data)) {
            std::string err;
            const std::filesystem::path file = ResolveAsset(engine.config().assetsDir, name, &err);
            if (err.empty()) err = LoadObjMesh(file, data);
            if (!err.empty()) {
                // A broken mesh shows as a box, so the scene stays playable and the fault visible.
                ReportOnce("mesh \"" + name + "\": " + err + " (drawing a box instead)");
                data = MakeBox();
            }
        }
        return meshes.emplace(name, Upload(data)).first->second;
    }

    // A mesh of a model; a model that cannot be read has said so once, and draws as a box.
    GpuMesh ModelMeshNamed(const std::string& name) {
        const FoundMesh found = FindModelMesh(engine.config().assetsDir, name);
        const ModelMesh* mesh = found.mesh;
        if (!mesh) return Upload(MakeBox());
        GpuMesh g = Upload(mesh->data);
        g.materials = mesh->materials;
        return g;
    }

    // A picture of a model ("models/desk.glb#image0"), or ReadImageFile's for a file.
    std::string ReadPicture(const std::string& name, PixelImage& image) {
        if (!IsModelName(name)) {
            std::string err;
            const std::filesystem::path file = ResolveAsset(engine.config().assetsDir, name, &err);
            return err.empty() ? ReadImageFile(file, image) : err;
        }
        const auto [file, part] = SplitModelName(name);
        std::shared_ptr<const Model> model = LoadModel(engine.config().assetsDir, file);
        if (!model) return "the model cannot be read";
        int index = -1;
        if (part.rfind("image", 0) == 0 && part.size() > 5 && part.size() < 12 &&
            part.find_first_not_of("0123456789", 5) == std::string::npos)
            index = std::stoi(part.substr(5));
        if (index < 0 || index >= static_cast<int>(model->images.size()) ||
            model->images[static_cast<std::size_t>(index)].empty())
            return "the model has no such picture";
        image = model->images[static_cast<std::size_t>(index)];
        return "";
    }

    GLuint TextureNamed(const std::string& name) {
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        PixelImage image;
        const std::string err = ReadPicture(name, image);
        GLuint tex = whiteTex;
        if (!err.empty()) {
            ReportOnce("texture \"" + name + "\": " + err + " (drawing the plain colour)");
        } else {
            glGenTextures(1, &tex);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         image.rgba.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        textures.emplace(name, tex);
        return tex;
    }

    // -----------------------------------------------------------------------------------------
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        glm::mat4 model;
        float distance;
        const std::vector<Material>* materials;
        const std::vector<glm::mat4>* bones;  // the pose of a skinned mesh, else nullptr
    };
    std::vector<Item> items;
    // What the shadow map in the texture was drawn from (meshes are never freed while the
    // renderer lives, so their addresses name them).
    struct Caster {
        const GpuMesh* mesh;
        glm::mat4 model;
        std::vector<glm::mat4> bones;
        bool operator==(const Caster&) const = default;
    };
    std::vector<Caster> casters, keptCasters;
    glm::mat4 keptLightViewProj{0.0f};
    bool shadowKept = false;
    std::vector<ColorVertex> dynamic;

    void CollectItems() {
        static const Material kDefaultMaterial;
        items.clear();
        Registry<MeshRenderer>::ForEach(&engine, [&](MeshRenderer& r) {
            if (!r.isActiveAndEnabled()) return;
            const GpuMesh& mesh = MeshNamed(r.mesh);
            // A model's mesh keeps its own materials unless the scene gives it others.
            const bool own =
                !mesh.materials.empty() && r.materials.size() == 1 && r.materials[0] == kDefaultMaterial;
            const std::vector<glm::mat4>* bones = nullptr;
            if (mesh.skinned)
                if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
                    const std::vector<glm::mat4>& palette = skinned->BoneMatrices();
                    if (!palette.empty()) bones = &palette;
                }
            items.push_back({&r, &mesh, r.transform().localToWorldMatrix(), 0.0f,
                             own ? &mesh.materials : &r.materials, bones});
        });
    }

    // Bounding sphere against the view volume; spheres smaller than about a pixel (pixelScale:
    // pixels per unit at distance 1, or per unit for an orthographic view) are skipped too —
    // eyes and door knobs far away cost a draw call each and show nothing.
    static bool Visible(const glm::mat4& viewProj, const Item& item, float pixelScale) {
        const glm::vec3 c = glm::vec3(item.model * glm::vec4(item.mesh->center, 1.0f));
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        const float r = item.mesh->radius * scale;
        const glm::mat4 m = glm::transpose(viewProj);
        const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                     m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (const glm::vec4& pl : planes) {
            const float len = glm::length(glm::vec3(pl));
            if (len < 1e-6f) continue;
            if ((glm::dot(glm::vec3(pl), c) + pl.w) / len < -r) return false;
        }
        const float w = (viewProj * glm::vec4(c, 1.0f)).w;
        return w <= 1e-4f || r * pixelScale / w >= 0.75f;
    }

    void DrawShadowMap(Camera* reference) {
        shadowReady = false;
        Light* sun = Light::sun();
        if (!options.shadows || !sun || !sun->shadows || !reference) return;
        const glm::vec3 dir = glm::normalize(sun->transform().forward());
        const float radius = std::max(sun->shadowDistance, 1.0f) * 0.5f;
        const glm::vec3 camPos = reference->transform().position();
        glm::vec3 center = camPos + reference->transform().forward() * radius * 0.9f;
        const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        glm::mat4 view = glm::lookAt(glm::vec3(0), dir, up);
        // Snap the centre to whole shadow texels so that shadows do not crawl as the camera moves.
        const int size = options.shadowMapSize;
        const float texel = 2.0f * radius / static_cast<float>(size);
        glm::vec3 ls = glm::vec3(view * glm::vec4(center, 1.0f));
        ls.x = std::floor(ls.x / texel) * texel;
        ls.y = std::floor(ls.y / texel) * texel;
        center = glm::vec3(glm::inverse(view) * glm::vec4(ls, 1.0f));
        view = glm::lookAt(center - dir * 80.0f, center, up);
        const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 1.0f, 160.0f);
        lightViewProj = proj * view;

        // The map depends only on the light's frame and on which meshes cast where: when neither
        // changed since it was drawn, the one in the texture is still right.
        casters.clear();
        for (const Item& item : items) {
            if (!item.renderer->castShadows || !Visible(lightViewProj, item, proj[1][1] * size * 0.5f))
                continue;
            const Material& m = PartMaterial(*item.materials, 0);
            if (m.color.a < 0.5f || m.unlit) continue;
            casters.push_back({item.mesh, item.model, item.bones ? *item.bones : std::vector<glm::mat4>{}});
        }
        if (shadowKept && lightViewProj == keptLightViewProj && casters == keptCasters) {
            shadowReady = true;
            return;
        }
        keptLightViewProj = lightViewProj;
        keptCasters.swap(casters);
        shadowKept = true;

        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, size, size);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 3.0f);
        for (GLuint p : {depthSkinned, depth}) {
            glUseProgram(p);
            glUniformMatrix4fv(U(p, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
        }
        GLuint inUse = depth;
        for (const Caster& caster : keptCasters) {
            const GLuint p = caster.bones.empty() ? depth : depthSkinned;
            if (p != inUse) glUseProgram(inUse = p);
            glUniformMatrix4fv(U(p, "uModel"), 1, GL_FALSE, glm::value_ptr(caster.model));
            if (!caster.bones.empty()) SetBones(p, caster.bones);
            glBindVertexArray(caster.mesh->vao);
            for (auto& part : caster.mesh->parts) glDrawArrays(GL_TRIANGLES, part.first, part.second);
            ++stats.drawCalls;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        shadowReady = true;
    }

    void SetLitFrame(const glm::mat4& viewProj, const glm::vec3& camPos, Environment* env, bool fogOn) {
        for (GLuint p : {litSkinned, lit}) {
            glUseProgram(p);
            Light* sun = Light::sun();
            const glm::vec3 sunDir = sun ? -glm::normalize(sun->transform().forward()) : glm::vec3(0, 1, 0);
            const glm::vec3 sunColor = sun ? sun->color * sun->intensity : glm::vec3(0);
            const Environment defaults;
            const Environment& e = env ? *env : defaults;
            glUniformMatrix4fv(U(p, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniformMatrix4fv(U(p, "uLightViewProj"), 1, GL_FALSE, glm::value_ptr(lightViewProj));
            glUniform3fv(U(p, "uSunDir"), 1, glm::value_ptr(sunDir));
            glUniform3fv(U(p, "uSunColor"), 1, glm::value_ptr(sunColor));
            const glm::vec3 sky = e.ambientSky * e.ambientIntensity,
                            ground = e.ambientGround * e.ambientIntensity;
            glUniform3fv(U(p, "uAmbSky"), 1, glm::value_ptr(sky));
            glUniform3fv(U(p, "uAmbGround"), 1, glm::value_ptr(ground));
            glUniform3fv(U(p, "uFogColor"), 1, glm::value_ptr(e.fogColor));
            glUniform3f(U(p, "uFog"), e.fogStart, e.fogEnd, (e.fog && fogOn) ? 1.0f : 0.0f);
            glUniform3fv(U(p, "uCamPos"), 1, glm::value_ptr(camPos));
            const bool shadowsOn = shadowReady && sun && sun->shadows;
            glUniform1i(U(p, "uShadows"), shadowsOn ? 1 : 0);
            const int size = options.shadowMapSize;
            glUniform2f(U(p, "uShadowTexel"), 1.0f / size, 1.0f / size);
            glUniform1i(U(p, "uTex"), 0);
            glUniform1i(U(p, "uShadowMap"), 1);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, shadowsOn ? shadowTex : 0);
            glActiveTexture(GL_TEXTURE0);
        }
        litInUse = lit;
    }

    // The pose a skinned mesh draws in.
    void SetBones(GLuint program, const std::vector<glm::mat4>& bones) {
        if (!bones.empty())
            glUniformMatrix4fv(U(program, "uBones"),
                               static_cast<GLsizei>(std::min<std::size_t>(bones.size(), kMaxBones)), GL_FALSE,
                               glm::value_ptr(bones.front()));
    }

    void DrawItem(const Item& item, bool transparentPass) {
        const GLuint p = item.bones ? litSkinned : lit;
        if (p != litInUse) glUseProgram(litInUse = p);
        if (item.bones) SetBones(p, *item.bones);
        for (std::size_t i = 0; i < item.mesh->parts.size(); ++i) {
            const Material& m = PartMaterial(*item.materials, i);
            const bool transparent = m.color.a < 0.999f;
            if (transparent != transparentPass) continue;
            glUniformMatrix4fv(U(p, "uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(U(p, "uNormalMat"), 1, GL_FALSE, glm::value_ptr(normalMat));
            glUniform4fv(U(p, "uColor"), 1, glm::value_ptr(m.color));
            glUniform3fv(U(p, "uEmission"), 1, glm::value_ptr(m.emission));
            glUniform1i(U(p, "uUnlit"), m.unlit ? 1 : 0);
            glUniform2fv(U(p, "uTiling"), 1, glm::value_ptr(m.tiling));
            const bool textured = !m.texture.empty();
            glUniform1i(U(p, "uUseTex"), textured ? 1 : 0);
            glBindTexture(GL_TEXTURE_2D, textured ? TextureNamed(m.texture) : whiteTex);
            glBindVertexArray(item.mesh->vao);
            glDrawArrays(GL_TRIANGLES, item.mesh->parts[i].first, item.mesh->parts[i].second);
            ++stats.drawCalls;
            stats.triangles += item.mesh->parts[i].second / 3;
        }
    }

    void FlushDynamic(const glm::mat4& viewProj, bool round, GLenum mode = GL_TRIANGLES) {
        if (dynamic.empty()) return;
        glUseProgram(color);
        glUniformMatrix4fv(U(color, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(U(color, "uRound"), round ? 1 : 0);
        glBindVertexArray(dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, dynVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynamic.size() * sizeof(ColorVertex)),
                     dynamic.data(), GL_STREAM_DRAW);
        glDrawArrays(mode, 0, static_cast<GLsizei>(dynamic.size()));
        ++stats.drawCalls;
        if (mode == GL_TRIANGLES) stats.triangles += static_cast<int>(dynamic.size() / 3);
        dynamic.clear();
    }

    void AddBillboard(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& col) {
        const ColorVertex a{c - right - up, {-1, -1}, col}, b{c + right - up, {1, -1}, col},
            d{c + right + up, {1, 1}, col}, e{c - right + up, {-1, 1}, col};
        dynamic.insert(dynamic.end(), {a, b, d, a, d, e});
    }

    void DrawLines(Camera& cam, const glm::mat4& viewProj) {
        const glm::vec3 camPos = cam.transform().position();
        Registry<LineRenderer>::ForEach(&engine, [&](LineRenderer& line) {
            if (!line.isActiveAndEnabled()) return;
            std::vector<glm::vec3> pts = line.WorldPositions();
            if (line.loop && pts.size() > 2) pts.push_back(pts.front());
            const float half = std::max(line.width, 0.0f) * 0.5f;
            for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                const glm::vec3 a = pts[i], b = pts[i + 1];
                const glm::vec3 along = b - a;
                if (glm::length(along) < 1e-6f) continue;
                glm::vec3 side = glm::cross(along, (a + b) * 0.5f - camPos);
                if (glm::length(side) < 1e-6f) side = glm::cross(along, glm::vec3(0, 1, 0));
                if (glm::length(side) < 1e-6f) continue;
                side = glm::normalize(side) * half;
                const ColorVertex v0{a - side, {0, 0}, line.color}, v1{a + side, {0, 0}, line.color},
                    v2{b + side, {0, 0}, line.color}, v3{b - side, {0, 0}, line.color};
                dynamic.insert(dynamic.end(), {v0, v1, v2, v0, v2, v3});
            }
        });
        FlushDynamic(viewProj, false);
    }

    void DrawParticles(Camera& cam, const glm::mat4& viewProj) {
        const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
        Registry<ParticleSystem>::ForEach(&engine, [&](ParticleSystem& ps) {
            if (!ps.isActiveAndEnabled()) return;
            for (const ParticleSystem::Particle& p : ps.particles()) {
                const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
                const float size = (ps.startSize + (ps.endSize - ps.startSize) * t) * 0.5f;
                const glm::vec4 col = ps.startColor + (ps.endColor - ps.startColor) * t;
                AddBillboard(p.position, right * size, up * size, col);
                ++stats.particles;
            }
        });
        FlushDynamic(viewProj, true);
    }

    void DrawMarkers(Camera& cam, const glm::mat4& viewProj) {
        const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
        Registry<MinimapMarker>::ForEach(&engine, [&](MinimapMarker& m) {
            if (!m.isActiveAndEnabled() || !m.active) return;
            const glm::vec3 p = m.transform().position();
            const float h = m.size * 0.5f;
            if (m.arrow) {
                glm::vec3 fwd = m.transform().forward();
                fwd.y = 0;
                if (glm::length(fwd) < 1e-4f) fwd = glm::vec3(0, 0, 1);
                fwd = glm::normalize(fwd);
                const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), fwd);
                const ColorVertex a{p + fwd * h * 1.4f, {0, 0}, m.color},
                    b{p - fwd * h + side * h, {0, 0}, m.color}, c{p - fwd * h * 0.4f, {0, 0}, m.color},
                    d{p - fwd * h - side * h, {0, 0}, m.color};
                dynamic.insert(dynamic.end(), {a, b, c, a, c, d});
            } else {
                AddBillboard(p, right * h, up * h, m.color);
            }
        });
        // Markers sit on top of the map whatever is drawn there.
        glDisable(GL_DEPTH_TEST);
        FlushDynamic(viewProj, false);
        glEnable(GL_DEPTH_TEST);
    }

    void DrawDebugLines(const glm::mat4& viewProj) {
        std::vector<DebugLine>& lines = DebugDraw::Lines();
        CollectDebugLines(engine, lines);  // colliders, triggers, the navmesh, agents' paths
        if (lines.empty()) return;
        for (const DebugLine& l : lines) {
            dynamic.push_back({l.from, {0, 0}, l.color});
            dynamic.push_back({l.to, {0, 0}, l.color});
        }
        // Seen through walls: what is hidden is what one wants to check.
        glDisable(GL_DEPTH_TEST);
        FlushDynamic(viewProj, false, GL_LINES);
        glEnable(GL_DEPTH_TEST);
    }

    void DrawSky(const glm::mat4& viewProj, Environment* env) {
        const Environment defaults;
        const Environment& e = env ? *env : defaults;
        glUseProgram(sky);
        const glm::mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(U(sky, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(U(sky, "uTop"), 1, glm::value_ptr(e.skyTop));
        glUniform3fv(U(sky, "uHorizon"), 1, glm::value_ptr(e.skyHorizon));
        const glm::vec3 ground = glm::mix(e.skyHorizon, e.ambientGround, 0.45f);
        glUniform3fv(U(sky, "uGround"), 1, glm::value_ptr(ground));
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats.drawCalls;
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
    }

    void DrawCamera(Camera& cam, const Target& target, bool toTexture) {
        int vx = 0, vy = 0, vw = target.width, vh = target.height;
        if (!toTexture) {
            vx = ToPixel(cam.rect.x * target.width);
            vy = ToPixel(cam.rect.y * target.height);
            vw = std::max(1, ToPixel(cam.rect.z * target.width));
            vh = std::max(1, ToPixel(cam.rect.w * target.height));
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        const glm::mat4 proj = cam.projectionMatrix(static_cast<float>(vw) / static_cast<float>(vh));
        const glm::mat4 viewProj = proj * cam.viewMatrix();
        const float pixelScale = proj[1][1] * static_cast<float>(vh) * 0.5f;
        Environment* env = Environment::current();
        glDepthMask(GL_TRUE);
        switch (cam.clearFlags) {
            case kClearSky:
                glClear(GL_DEPTH_BUFFER_BIT);
                if (cam.orthographic) {
                    glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b, 1.0f);
                    glClear(GL_COLOR_BUFFER_BIT);
                } else {
                    DrawSky(viewProj, env);
                }
                break;
            case kClearColor:
                glClearColor(cam.backgroundColor.r, cam.backgroundColor.g, cam.backgroundColor.b,
                             cam.backgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case kClearDepth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            default:
                break;
        }
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Our world is mirrored into GL's eye space (see Camera::viewMatrix), so front faces
        // turn clockwise on screen.
        glFrontFace(GL_CW);
        glDisable(GL_BLEND);
        SetLitFrame(viewProj, cam.transform().position(), env, !cam.orthographic);
        const glm::vec3 camPos = cam.transform().position();
        std::vector<Item*> transparent;
        for (Item& item : items) {
            if (!Visible(viewProj, item, pixelScale)) continue;
            ++stats.renderers;
            DrawItem(item, false);
            bool anyTransparent = false;
            for (const Material& m : *item.materials) anyTransparent |= m.color.a < 0.999f;
            if (anyTransparent) {
                item.distance = glm::length(glm::vec3(item.model[3]) - camPos);
                transparent.push_back(&item);
            }
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (!transparent.empty()) {
            std::sort(transparent.begin(), transparent.end(),
                      [](const Item* a, const Item* b) { return a->distance > b->distance; });
            for (Item* item : transparent) DrawItem(*item, true);
        }
        glDisable(GL_CULL_FACE);
        DrawLines(cam, viewProj);
        DrawParticles(cam, viewProj);
        if (cam.drawMarkers) DrawMarkers(cam, viewProj);
        if (!toTexture && overlay) DrawDebugLines(viewProj);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        ++stats.cameras;
    }

    // -----------------------------------------------------------------------------------------
    // The interface pass
    // -----------------------------------------------------------------------------------------
    GLuint UiTextureFor(const std::shared_ptr<const UiImage>& image, bool& flip) {
        flip = false;
        if (image->renderTarget != 0) {
            auto it = targets.find(image->renderTarget);
            flip = true;  // GL targets hold their rows from the bottom
            return it != targets.end() ? it->second.color : whiteTex;
        }
        if (image->width <= 0 || image->height <= 0 ||
            image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
            ReportOnce("an interface picture has no pixels (drawing its plain colour)");
            return whiteTex;
        }
        UiTexture& entry = uiTextures[image.get()];
        entry.lastFrame = frameNo;
        if (entry.texture && entry.version == image->version && !entry.owner.expired() &&
            entry.owner.lock() == image)
            return entry.texture;
        if (!entry.texture) glGenTextures(1, &entry.texture);
        entry.version = image->version;
        entry.owner = image;
        glBindTexture(GL_TEXTURE_2D, entry.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return entry.texture;
    }

    void DrawUiBatch(const UiBatch& batch) {
        if (batch.vertices.empty()) return;
        bool flip = false;
        GLuint tex = batch.image ? UiTextureFor(batch.image, flip) : whiteTex;
        glUniform1i(U(ui, "uUseTex"), batch.image ? 1 : 0);
        glUniform1i(U(ui, "uFlipV"), flip ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, tex);
        if (batch.clip.z > 0 && batch.clip.w > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(ToPixel(batch.clip.x),
                      ToPixel(static_cast<float>(frame.height) - batch.clip.y - batch.clip.w),
                      std::max(0, ToPixel(batch.clip.z)), std::max(0, ToPixel(batch.clip.w)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(UiVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
        ++stats.drawCalls;
    }

    void AddText(UiDrawList& list, float x, float y, const std::string& text, glm::vec4 col, float scale) {
        static char buffer[60000];
        const int quads =
            stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            const float* p = v + q * 16;  // four vertices of x, y, z and a packed colour
            const glm::vec2 a(x + p[0] * scale, y + p[1] * scale), c(x + p[8] * scale, y + p[9] * scale);
            list.AddRect(a, c, col);
        }
    }

    void DrawInterface() {
        UiDrawList maps, overlayList;
        // The minimap's own corner view, unless the interface shows its picture itself.
        Registry<MinimapController>::ForEach(&engine, [&](MinimapController& map) {
            if (!map.isActiveAndEnabled() || !map.showOnScreen) return;
            Camera* cam = map.gameObject().GetComponent<Camera>();
            if (!cam || !cam->isActiveAndEnabled()) return;
            const glm::vec4 r = map.ScreenRect(frame.width, frame.height);
            const float border = 3.0f;
            maps.AddRect({r.x - border, r.y - border}, {r.x + r.z + border, r.y + r.w + border},
                         map.frameColor);
            if (auto picture = map.picture())
                maps.AddRect({r.x, r.y}, {r.x + r.z, r.y + r.w}, glm::vec4(1), picture);
        });
        if (overlay) {
            char line[256];
            std::snprintf(
                line, sizeof line,
                "%.2f ms  (%.0f fps)\ndraw calls %d  triangles %d\ncameras %d  renderers %d  particles "
                "%d\nobjects %zu",
                frameTime * 1000.0f, frameTime > 0 ? 1.0f / frameTime : 0.0f, stats.drawCalls,
                stats.triangles, stats.cameras, stats.renderers, stats.particles, engine.ObjectCount());
            overlayList.AddRect({8, 8}, {420, 96}, {0, 0, 0, 0.55f});
            AddText(overlayList, 14, 14, line, {1, 1, 1, 1}, 2.0f);
        }
        const UiDrawList& list = engine.uiDrawList();
        if (list.batches.empty() && maps.batches.empty() && overlayList.batches.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glViewport(0, 0, frame.width, frame.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(ui);
        glUniform2f(U(ui, "uScreen"), static_cast<float>(frame.width), static_cast<float>(frame.height));
        glUniform1i(U(ui, "uTex"), 0);
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(uiVao);
        glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
        // The minimap sits under the interface; the overlay above everything.
        for (const UiBatch& b : maps.batches) DrawUiBatch(b);
        for (const UiBatch& b : list.batches) DrawUiBatch(b);
        for (const UiBatch& b : overlayList.batches) DrawUiBatch(b);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        // Pictures nobody drew for a while leave the GPU.
        for (auto it = uiTextures.begin(); it != uiTextures.end();) {
            if (frameNo - it->second.lastFrame > 120 || it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = uiTextures.erase(it);
            } else {
                ++it;
            }
        }
    }

    void RenderFrame() {
        stats = RenderStats{};
        ++frameNo;
        const ScreenInfo& screen = engine.screen();
        if (!EnsureTarget(frame, screen.width, screen.height)) return;
        CollectItems();
        std::vector<Camera*> cams = Camera::allCameras();
        Camera* reference = Camera::main();
        if (!reference)
            for (Camera* c : cams)
                if (c->targetTexture.empty()) reference = c;
        DrawShadowMap(reference);
        // Render-target cameras first, so that the screen's cameras and the interface can show them.
        for (Camera* cam : cams) {
            if (cam->targetTexture.empty()) continue;
            Target& t = targets[RenderTargetId(cam->targetTexture)];
            const int size = std::clamp(cam->targetSize, 16, 2048);
            if (EnsureTarget(t, size, size)) DrawCamera(*cam, t, true);
        }
        // Whatever no camera covers stays black, as on a phone.
        glBindFramebuffer(GL_FRAMEBUFFER, frame.fbo);
        glViewport(0, 0, frame.width, frame.height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Camera* cam : cams)
            if (cam->targetTexture.empty()) DrawCamera(*cam, frame, false);
        DrawInterface();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The next frame's lines come from the next frame's callers.
        DebugDraw::Lines().clear();
        DebugDraw::SetEnabled(overlay);
    }

    ~Impl() {
        for (auto& [name, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.colorVbo);
            if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
        }
        for (auto& [name, t] : textures)
            if (t != whiteTex) glDeleteTextures(1, &t);
        for (auto& [img, t] : uiTextures) glDeleteTextures(1, &t.texture);
        for (auto& [id, t] : targets) FreeTarget(t);
        FreeTarget(frame);
        if (shadowFbo) glDeleteFramebuffers(1, &shadowFbo);
        if (shadowTex) glDeleteTextures(1, &shadowTex);
        if (whiteTex) glDeleteTextures(1, &whiteTex);
        GLuint vaos[3] = {emptyVao, dynVao, uiVao};
        glDeleteVertexArrays(3, vaos);
        GLuint buffers[2] = {dynVbo, uiVbo};
        glDeleteBuffers(2, buffers);
        for (GLuint p : {lit, litSkinned, depth, depthSkinned, sky, color, ui})
            if (p) glDeleteProgram(p);
    }
};

Renderer::Renderer(Engine& engine, RendererOptions options) : impl_(std::make_unique<Impl>(engine, options)) {
    impl_->Init();
    if (!impl_->error.empty()) LogError("renderer: " + impl_->error);
}

Renderer::~Renderer() { DebugDraw::SetEnabled(false); }

bool Renderer::ok() const { return impl_->error.empty(); }
const std::string& Renderer::error() const { return impl_->error; }
const RenderStats& Renderer::stats() const { return impl_->stats; }
bool Renderer::overlayVisible() const { return impl_->overlay; }
void Renderer::SetOverlayVisible(bool visible) {
    impl_->overlay = visible;
    DebugDraw::SetEnabled(visible);
}
void Renderer::SetFrameTime(float seconds) { impl_->frameTime = seconds; }

void Renderer::Render() {
    if (!ok()) return;
    impl_->RenderFrame();
}

void Renderer::Present(int drawableWidth, int drawableHeight) {
    if (!ok() || !impl_->frame.fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->frame.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, impl_->frame.width, impl_->frame.height, 0, 0, drawableWidth, drawableHeight,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::Finish() {
    if (ok()) glFinish();
}

PixelImage Renderer::ReadFrame() const {
    PixelImage image;
    const Target& f = impl_->frame;
    if (!ok() || !f.fbo) return image;
    image.width = f.width;
    image.height = f.height;
    image.rgba.resize(static_cast<std::size_t>(f.width) * f.height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL hands rows from the bottom; pictures keep them from the top.
    const std::size_t row = static_cast<std::size_t>(f.width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < f.height / 2; ++y) {
        uint8_t* a = image.rgba.data() + static_cast<std::size_t>(y) * row;
        uint8_t* b = image.rgba.data() + static_cast<std::size_t>(f.height - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    // The frame is opaque; alpha left by see-through drawing must not punch holes in the PNG.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace mf
