#pragma once
// The frame's mesh renderers as the passes draw them: each enabled renderer with its mesh, world
// matrix, materials and pose, collected once per frame and culled per camera and for the sun.
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/GpuAssets.h"
#include "platform/render/RenderComponents.h"

namespace mf {

class Engine;

struct Item {
    const MeshRenderer* renderer;  // nullptr for a batch
    const GpuMesh* mesh;
    glm::mat4 model;
    float distance;
    const std::vector<Material>* materials;
    const std::vector<glm::mat4>* bones;  // the pose of a skinned mesh, else nullptr
    bool casts;                           // into the shadow map
    int renderers;                        // how many mesh renderers it draws (a batch's members)
    int sizeClass;                        // see SizeClass
};

// Where two surfaces lie in one plane (a path laid on a floor, a line painted on a court, the
// floors over the ground), the smaller shows: every mesh is pushed back in depth by a step per
// size class. A mesh's size is the mean of the two longest sides of its box in the world (so a
// long narrow path is smaller than the lawn it crosses); class 0 up to kSmallest, one more each
// time the size doubles.
inline constexpr float kSmallest = 0.125f;
inline constexpr int kSizeClasses = 16;
int SizeClass(const glm::mat4& model, const GpuMesh& mesh);

// The material a mesh part draws with: the renderer's list holds one per part, the last standing
// in for parts beyond it, and an empty list draws the default material.
const Material& PartMaterial(const std::vector<Material>& materials, std::size_t part);

// Every enabled mesh renderer of the engine, in the order they were enabled.
void CollectItems(const Engine& engine, GpuAssets& assets, std::vector<Item>& items);

// Bounding sphere against the view volume; spheres smaller than about a pixel (pixelScale:
// pixels per unit at distance 1, or per unit for an orthographic view) are skipped too —
// eyes and door knobs far away cost a draw call each and show nothing.
bool Visible(const glm::mat4& viewProj, const glm::mat4& model, const GpuMesh& mesh, float pixelScale);
inline bool Visible(const glm::mat4& viewProj, const Item& item, float pixelScale) {
    return Visible(viewProj, item.model, *item.mesh, pixelScale);
}

}  // namespace mf
