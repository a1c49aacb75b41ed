/*
 * Bends vertices on the CPU by blending bone matrices: SkinPositions passes each vertex through
 * SkinPoint, or copies the positions unless joints and weights both have one entry per vertex.
 */
#include "platform/render/Skinning.h"

namespace mf {

glm::vec3 SkinPoint(const glm::vec3& point, const glm::vec4& joints, const glm::vec4& weights,
                    const std::vector<glm::mat4>& palette) {
    glm::mat4 blend(0.0f);
    for (int k = 0; k < 4; ++k) {
        const int j = static_cast<int>(joints[k]);
        const glm::mat4 bone = j >= 0 && j < static_cast<int>(palette.size())
                                   ? palette[static_cast<std::size_t>(j)]
                                   : glm::mat4(1.0f);
        // The weights are not normalised, so they should add up to 1: with identity bones and a
        // sum of 0.75, a point at x = 4 lands at 3.
        blend += bone * weights[k];
    }
    return glm::vec3(blend * glm::vec4(point, 1.0f));
}

std::vector<glm::vec3> SkinPositions(const MeshData& mesh, const std::vector<glm::mat4>& palette) {
    std::vector<glm::vec3> out;
    out.reserve(mesh.vertices.size());
    const bool skinned =
        mesh.joints.size() == mesh.vertices.size() && mesh.weights.size() == mesh.vertices.size();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i)
        out.push_back(skinned ? SkinPoint(mesh.vertices[i].position, mesh.joints[i], mesh.weights[i], palette)
                              : mesh.vertices[i].position);
    return out;
}

}  // namespace mf
