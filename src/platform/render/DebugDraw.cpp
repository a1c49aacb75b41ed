/*
 * Gathers coloured line segments in one static list while drawing is switched on; boxes are broken
 * into segments that go through the same switch and size limit.
 */
#include "platform/render/DebugDraw.h"

namespace mf {
namespace {
bool gEnabled = false;
constexpr std::size_t kMaxLines = 200000;  // a runaway caller must not eat the memory
}  // namespace

bool DebugDraw::enabled() { return gEnabled; }
void DebugDraw::SetEnabled(bool on) {
    gEnabled = on;
    if (!on) Lines().clear();
}

std::vector<DebugLine>& DebugDraw::Lines() {
    static std::vector<DebugLine> lines;
    return lines;
}

void DebugDraw::Line(const glm::vec3& a, const glm::vec3& b, const glm::vec4& color) {
    if (!gEnabled || Lines().size() >= kMaxLines) return;
    Lines().push_back({a, b, color});
}

void DebugDraw::Box(const glm::vec3& c, const glm::vec3& h, const glm::quat& r, const glm::vec4& color) {
    if (!gEnabled) return;
    glm::vec3 p[8];
    // Each bit of the corner's number picks the sign on one axis: corner 5 (binary 101) is +x, -y,
    // +z.
    for (int i = 0; i < 8; ++i)
        p[i] = c + r * glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    // Edges join corners whose numbers differ in one bit.
    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                      {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : kEdges) Line(p[e[0]], p[e[1]], color);
}

}  // namespace mf
