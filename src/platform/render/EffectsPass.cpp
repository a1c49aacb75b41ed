/*
 * Builds world-space vertices on the CPU for ribbons, particles, markers and debug lines, and
 * draws each kind in one call. The draw methods all fill the same vertex list and end in Flush,
 * which uploads it, draws it and empties it for the next kind. Init has to run first, with a GL
 * context current, because Flush relies on the vertex array and buffer made there. Blending is not
 * set here, so it stays as the caller left it.
 */
#include "platform/render/EffectsPass.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Engine.h"
#include "platform/render/DebugDraw.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace mf {

EffectsPass::~EffectsPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
}

void EffectsPass::Init() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex),
                          reinterpret_cast<void*>(offsetof(ColorVertex, color)));
    glBindVertexArray(0);
}

// Draws whatever has been gathered as one batch, so everything in the list shares a primitive mode
// and the round setting. An empty list costs no GL call and is not counted.
void EffectsPass::Flush(const glm::mat4& viewProj, bool round, GLenum mode) {
    if (vertices_.empty()) return;
    const GLuint color = programs_.color;
    glUseProgram(color);
    glUniformMatrix4fv(programs_.U(color, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(programs_.U(color, "uRound"), round ? 1 : 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The buffer is given new storage on each flush, so it fits any vertex count and the driver
    // need not wait for a draw still reading the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ColorVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats_.drawCalls;
    // Three vertices make a triangle; lines add to the draw calls alone.
    if (mode == GL_TRIANGLES) stats_.triangles += static_cast<int>(vertices_.size() / 3);
    vertices_.clear();
}

// Adds a square as two triangles sharing the diagonal a-d. The right and up vectors are half the
// side long, so they set both the size and the facing. The uv runs from -1 to 1 across it, which
// lets the shader measure the distance from the centre.
void EffectsPass::AddBillboard(const glm::vec3& c, const glm::vec3& right, const glm::vec3& up,
                               const glm::vec4& col) {
    const ColorVertex a{c - right - up, {-1, -1}, col}, b{c + right - up, {1, -1}, col},
        d{c + right + up, {1, 1}, col}, e{c - right + up, {-1, 1}, col};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void EffectsPass::DrawLines(Camera& cam, const glm::mat4& viewProj) {
    const glm::vec3 camPos = cam.transform().position();
    Registry<LineRenderer>::ForEach(&engine_, [&](LineRenderer& line) {
        if (!line.isActiveAndEnabled()) return;
        std::vector<glm::vec3> pts = line.WorldPositions();
        // Closing a loop repeats the first point. With two points that would only draw the same
        // segment back again.
        if (line.loop && pts.size() > 2) pts.push_back(pts.front());
        const float half = std::max(line.width, 0.0f) * 0.5f;
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const glm::vec3 a = pts[i], b = pts[i + 1];
            const glm::vec3 along = b - a;
            if (glm::length(along) < 1e-6f) continue;
            // The ribbon widens at right angles to both the segment and the view towards its
            // middle, so it turns its flat side to the camera. A segment pointing straight at the
            // camera gives a zero vector here; it then widens sideways from the world's up axis,
            // and is skipped if it is vertical as well.
            glm::vec3 side = glm::cross(along, (a + b) * 0.5f - camPos);
            if (glm::length(side) < 1e-6f) side = glm::cross(along, glm::vec3(0, 1, 0));
            if (glm::length(side) < 1e-6f) continue;
            side = glm::normalize(side) * half;
            const ColorVertex v0{a - side, {0, 0}, line.color}, v1{a + side, {0, 0}, line.color},
                v2{b + side, {0, 0}, line.color}, v3{b - side, {0, 0}, line.color};
            vertices_.insert(vertices_.end(), {v0, v1, v2, v0, v2, v3});
        }
    });
    Flush(viewProj, false);
}

void EffectsPass::DrawParticles(Camera& cam, const glm::mat4& viewProj) {
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    Registry<ParticleSystem>::ForEach(&engine_, [&](ParticleSystem& ps) {
        if (!ps.isActiveAndEnabled()) return;
        for (const ParticleSystem::Particle& p : ps.particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            // Half the side, as AddBillboard expects: a quarter through its life, a particle going
            // from size 2 to 4 is 2.5 wide, giving 1.25.
            const float size = (ps.startSize + (ps.endSize - ps.startSize) * t) * 0.5f;
            const glm::vec4 col = ps.startColor + (ps.endColor - ps.startColor) * t;
            AddBillboard(p.position, right * size, up * size, col);
            ++stats_.particles;
        }
    });
    Flush(viewProj, true);
}

void EffectsPass::DrawMarkers(Camera& cam, const glm::mat4& viewProj) {
    const glm::vec3 right = cam.transform().right(), up = cam.transform().up();
    Registry<MinimapMarker>::ForEach(&engine_, [&](MinimapMarker& m) {
        if (!m.isActiveAndEnabled() || !m.active) return;
        const glm::vec3 p = m.transform().position();
        const float h = m.size * 0.5f;
        if (m.arrow) {
            glm::vec3 fwd = m.transform().forward();
            fwd.y = 0;
            // A marker facing straight up or down has no heading left once flattened, and
            // normalizing a zero vector would give NaN.
            if (glm::length(fwd) < 1e-4f) fwd = glm::vec3(0, 0, 1);
            fwd = glm::normalize(fwd);
            const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), fwd);
            const ColorVertex a{p + fwd * h * 1.4f, {0, 0}, m.color},
                b{p - fwd * h + side * h, {0, 0}, m.color}, c{p - fwd * h * 0.4f, {0, 0}, m.color},
                d{p - fwd * h - side * h, {0, 0}, m.color};
            // An arrowhead with a notched back: for h = 1 the tip is 1.4 ahead, the rear corners
            // are 1 behind and 1 to each side, and the notch is 0.4 behind. The outline is concave
            // at the notch, so both triangles must share the line from tip to notch; the other
            // diagonal would fill the notch in.
            vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
        } else {
            AddBillboard(p, right * h, up * h, m.color);
        }
    });
    // Markers sit on top of the map whatever is drawn there.
    glDisable(GL_DEPTH_TEST);
    Flush(viewProj, false);
    glEnable(GL_DEPTH_TEST);
}

void EffectsPass::DrawDebugLines(const glm::mat4& viewProj) {
    std::vector<DebugLine>& lines = DebugDraw::Lines();
    // The collected lines go into DebugDraw's own list, so both kinds leave in one draw. Only the
    // vertices made from the list are emptied here, not the list itself.
    CollectDebugLines(engine_, lines);  // colliders, triggers, the navmesh, agents' paths
    if (lines.empty()) return;
    for (const DebugLine& l : lines) {
        vertices_.push_back({l.from, {0, 0}, l.color});
        vertices_.push_back({l.to, {0, 0}, l.color});
    }
    // Seen through walls: what is hidden is what one wants to check.
    glDisable(GL_DEPTH_TEST);
    Flush(viewProj, false, GL_LINES);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace mf
