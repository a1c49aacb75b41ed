#include "platform/render/SceneItems.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Registry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace mf {

const Material& PartMaterial(const std::vector<Material>& materials, std::size_t part) {
    static const Material kDefault;
    return materials.empty() ? kDefault : materials[std::min(part, materials.size() - 1)];
}

int SizeClass(const glm::mat4& model, const GpuMesh& mesh) {
    glm::vec3 sides(0);
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col) sides[axis] += std::fabs(model[col][axis]) * mesh.extent[col];
    if (!std::isfinite(sides.x) || !std::isfinite(sides.y) || !std::isfinite(sides.z)) return 0;
    std::sort(&sides[0], &sides[0] + 3);
    const float size = std::sqrt(sides[1] * sides[2]);
    if (!(size > kSmallest)) return 0;  // also NaN
    const float steps = std::log2(std::min(size, 1e6f) / kSmallest);
    return std::clamp(static_cast<int>(std::ceil(steps)), 0, kSizeClasses - 1);
}

void CollectItems(const Engine& engine, GpuAssets& assets, std::vector<Item>& items) {
    static const Material kDefaultMaterial;
    items.clear();
    Registry<MeshRenderer>::ForEach(&engine, [&](MeshRenderer& r) {
        if (!r.isActiveAndEnabled()) return;
        const GpuMesh& mesh = assets.MeshNamed(r.mesh);
        // A model's mesh keeps its own materials unless the scene gives it others.
        const bool own =
            !mesh.materials.empty() && r.materials.size() == 1 && r.materials[0] == kDefaultMaterial;
        const std::vector<glm::mat4>* bones = nullptr;
        if (mesh.skinned)
            if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
                const std::vector<glm::mat4>& palette = skinned->BoneMatrices();
                if (!palette.empty()) bones = &palette;
            }
        const std::vector<Material>* materials = own ? &mesh.materials : &r.materials;
        // A see-through or unlit first part keeps the whole renderer out of the shadow map.
        const Material& first = PartMaterial(*materials, 0);
        const bool casts = r.castShadows && first.color.a >= 0.5f && !first.unlit;
        const glm::mat4 model = r.transform().localToWorldMatrix();
        items.push_back({&r, &mesh, model, 0.0f, materials, bones, casts, 1, SizeClass(model, mesh)});
    });
}

bool Visible(const glm::mat4& viewProj, const glm::mat4& model, const GpuMesh& mesh, float pixelScale) {
    const glm::vec3 c = glm::vec3(model * glm::vec4(mesh.center, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float r = mesh.radius * scale;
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

}  // namespace mf
