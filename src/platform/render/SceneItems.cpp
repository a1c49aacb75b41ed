/*
 * Gathers the active mesh renderers into a flat list of items and decides which of them a view
 * needs to draw. Collecting resolves each renderer's mesh, materials, pose and size class once, so
 * that the passes can go through the list again for every view. Culling turns a view-projection
 * matrix into six planes and tests bounding spheres against them, for whole items and for the
 * pieces of a batch. Items point into the renderers and the assets, so they hold only while those
 * stay unchanged.
 */
#include "platform/render/SceneItems.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/render/Registry.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace mf {

const Material& PartMaterial(const std::vector<Material>& materials, std::size_t part) {
    // Static, because a reference to it is returned.
    static const Material kDefault;
    return materials.empty() ? kDefault : materials[std::min(part, materials.size() - 1)];
}

int SizeClass(const glm::mat4& model, const GpuMesh& mesh) {
    glm::vec3 sides(0);
    // Sums absolute values, so that the parts of a rotated side add up and do not cancel out.
    for (int axis = 0; axis < 3; ++axis)
        for (int col = 0; col < 3; ++col) sides[axis] += std::fabs(model[col][axis]) * mesh.extent[col];
    if (!std::isfinite(sides.x) || !std::isfinite(sides.y) || !std::isfinite(sides.z)) return 0;
    // After sorting, the two longest sides are last. Sides of 0.1, 2 and 8 give a size of sqrt(2 *
    // 8) = 4, which is 32 times kSmallest, so class 5.
    std::sort(&sides[0], &sides[0] + 3);
    const float size = std::sqrt(sides[1] * sides[2]);
    if (!(size > kSmallest)) return 0;  // also NaN
    // The product of two huge sides can overflow to infinity; the cap brings it back to a number
    // that can be cast to int. Sizes above 2048 all share the last class, 15.
    const float steps = std::log2(std::min(size, 1e6f) / kSmallest);
    return std::clamp(static_cast<int>(std::ceil(steps)), 0, kSizeClasses - 1);
}

// The cached pointer is used again only with the same assets and the same name. The serial is
// compared because a pointer from another GpuAssets may no longer be valid.
const GpuMesh& FoundMesh(MeshRenderer& r, GpuAssets& assets) {
    MeshRenderer::Found& f = r.found;
    // The assets keep every mesh they made until they go, so the pointer stays good with them.
    if (f.mesh && f.assets == assets.serial() && f.name == r.mesh) return *f.mesh;
    f.mesh = &assets.MeshNamed(r.mesh);
    f.assets = assets.serial();
    f.name = r.mesh;
    return *f.mesh;
}

// An object's type does not change, so the slow dynamic_cast runs once per renderer and the
// static_cast relies on its stored answer.
static SkinnedMeshRenderer* AsSkinned(MeshRenderer& r) {
    MeshRenderer::Found& f = r.found;
    if (!f.castDone) {
        f.skinned = dynamic_cast<SkinnedMeshRenderer*>(&r) != nullptr;
        f.castDone = true;
    }
    return f.skinned ? static_cast<SkinnedMeshRenderer*>(&r) : nullptr;
}

void CollectItems(const Engine& engine, GpuAssets& assets, std::vector<Item>& items) {
    static const Material kDefaultMaterial;
    items.clear();
    Registry<MeshRenderer>::ForEach(&engine, [&](MeshRenderer& r) {
        if (!r.isActiveAndEnabled()) return;
        const GpuMesh& mesh = FoundMesh(r, assets);
        // A model's mesh keeps its own materials unless the scene gives it others.
        const bool own =
            !mesh.materials.empty() && r.materials.size() == 1 && r.materials[0] == kDefaultMaterial;
        // Stays nullptr for a skinned mesh without a pose, which is then drawn like a rigid one.
        const std::vector<glm::mat4>* bones = nullptr;
        if (mesh.skinned)
            if (SkinnedMeshRenderer* skinned = AsSkinned(r)) {
                const std::vector<glm::mat4>& palette = skinned->BoneMatrices();
                if (!palette.empty()) bones = &palette;
            }
        const std::vector<Material>* materials = own ? &mesh.materials : &r.materials;
        // A see-through or unlit first part keeps the whole renderer out of the shadow map.
        const Material& first = PartMaterial(*materials, 0);
        // The alpha limit is lower than the one for blending: a first part with alpha 0.6 is drawn
        // see-through and still casts a shadow.
        const bool casts = r.castShadows && first.color.a >= 0.5f && !first.unlit;
        const glm::mat4 model = r.transform().localToWorldMatrix();
        items.push_back(
            {&r, &mesh, model, 0.0f, materials, bones, casts, 1, SizeClass(model, mesh), nullptr});
    });
}

// Each plane is the clip w row plus or minus another row, since a point is inside while -w <= x <=
// w, and likewise for y and z. The transpose is there because glm indexes columns.
ViewVolume::ViewVolume(const glm::mat4& viewProj, float pixelScale) : pixelScale_(pixelScale) {
    const glm::mat4 m = glm::transpose(viewProj);
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1],
                                 m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (int i = 0; i < 6; ++i) {
        // Dividing by the normal's length turns the plane test into a distance in world units that
        // can be compared with a radius. A plane left at zero gives distance 0 and rejects no
        // sphere.
        const float len = glm::length(glm::vec3(planes[i]));
        planes_[i] = len < 1e-6f ? glm::vec4(0) : planes[i] / len;
    }
    depthRow_ = m[3];
}

bool ViewVolume::Sees(const glm::vec3& c, float r) const {
    for (const glm::vec4& pl : planes_)
        if (glm::dot(glm::vec3(pl), c) + pl.w < -r) return false;
    // The size test is skipped for a centre at or behind the eye, where dividing by w makes no
    // sense. With a scale of 600, a radius of 0.01 covers 0.6 pixels at w 10 and is dropped, but
    // 1.2 at w 5 and is kept.
    const float w = glm::dot(glm::vec3(depthRow_), c) + depthRow_.w;
    return w <= 1e-4f || r * pixelScale_ / w >= 0.75f;
}

void WorldSphere(const glm::mat4& model, const GpuMesh& mesh, glm::vec3& center, float& radius) {
    center = glm::vec3(model * glm::vec4(mesh.center, 1.0f));
    // The largest of the three scales keeps the sphere around an unevenly scaled mesh: radius 2
    // scaled by 1, 3 and 2 becomes 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    radius = mesh.radius * scale;
}

bool Visible(const ViewVolume& view, const glm::mat4& model, const GpuMesh& mesh) {
    glm::vec3 c;
    float r;
    WorldSphere(model, mesh, c, r);
    return view.Sees(c, r);
}

// Works out the planes for this one test; to test many meshes, build one ViewVolume and share it.
bool Visible(const glm::mat4& viewProj, const glm::mat4& model, const GpuMesh& mesh, float pixelScale) {
    return Visible(ViewVolume(viewProj, pixelScale), model, mesh);
}

// The batch's vertex array must be bound by the caller. Pieces at index 0 with 30 indices and at
// 30 with 60 become one range of 90; a culled piece between two others splits them into two
// ranges.
int DrawSeenPieces(const std::vector<ItemPiece>& pieces, const ViewVolume& view, std::vector<GLsizei>& counts,
                   std::vector<const void*>& offsets) {
    counts.clear();
    offsets.clear();
    int triangles = 0;
    // No piece starts at -1, so the first one seen opens a range and back() is not called on an
    // empty list.
    GLint runEnd = -1;
    for (const ItemPiece& piece : pieces) {
        if (!view.Sees(piece.center, piece.radius)) continue;
        triangles += piece.count / 3;
        if (piece.first == runEnd) {
            counts.back() += piece.count;  // follows the last one drawn: one longer range
        } else {
            counts.push_back(piece.count);
            // GL wants the offset in bytes: index 90 lies at 360.
            offsets.push_back(
                reinterpret_cast<const void*>(static_cast<std::uintptr_t>(piece.first) * sizeof(uint32_t)));
        }
        runEnd = piece.first + piece.count;
    }
    if (!counts.empty())
        glMultiDrawElements(GL_TRIANGLES, counts.data(), GL_UNSIGNED_INT, offsets.data(),
                            static_cast<GLsizei>(counts.size()));
    return triangles;
}

}  // namespace mf
