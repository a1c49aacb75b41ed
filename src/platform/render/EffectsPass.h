#pragma once
// What a camera draws after its meshes from vertices made each frame: line renderers' ribbons,
// particles, minimap markers and (with the overlay) the debug lines, all as coloured triangles.
#include <epoxy/gl.h>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/GlPrograms.h"

namespace mf {

class Camera;
class Engine;
struct RenderStats;

class EffectsPass {
public:
    EffectsPass(Engine& engine, GlPrograms& programs, RenderStats& stats)
        : engine_(engine), programs_(programs), stats_(stats) {}
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void Init();
    void DrawLines(Camera& cam, const glm::mat4& viewProj);
    void DrawParticles(Camera& cam, const glm::mat4& viewProj);
    void DrawMarkers(Camera& cam, const glm::mat4& viewProj);
    // Colliders, triggers, the navmesh and agents' paths with the lines of DebugDraw.
    void DrawDebugLines(const glm::mat4& viewProj);

private:
    struct ColorVertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void Flush(const glm::mat4& viewProj, bool round, GLenum mode = GL_TRIANGLES);
    void AddBillboard(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up, const glm::vec4& col);

    Engine& engine_;
    GlPrograms& programs_;
    RenderStats& stats_;
    GLuint vao_ = 0, vbo_ = 0;
    std::vector<ColorVertex> vertices_;
};

}  // namespace mf
