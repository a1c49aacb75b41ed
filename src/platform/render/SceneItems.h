#pragma once
// The frame's mesh renderers as the passes draw them: each enabled renderer with its mesh, world
// matrix, materials and pose, collected once per frame and culled per camera and for the sun.
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/GpuAssets.h"
#include "platform/render/RenderComponents.h"

namespace mf {

class Engine;

// One mesh renderer's share of a batch: a range of the batch's indices and the sphere around it
// in the world, so that a batch draws only the members a view sees.
struct ItemPiece {
    GLint first;
    GLsizei count;
    glm::vec3 center;
    float radius;
};

struct Item {
    const MeshRenderer* renderer;  // nullptr for a batch
    const GpuMesh* mesh;
    glm::mat4 model;
    float distance;
    const std::vector<Material>* materials;
    const std::vector<glm::mat4>* bones;   // the pose of a skinned mesh, else nullptr
    bool casts;                            // into the shadow map
    int renderers;                         // how many mesh renderers it draws (a batch's members)
    int sizeClass;                         // see SizeClass
    const std::vector<ItemPiece>* pieces;  // a batch's members, culled each on its own; else nullptr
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

// The renderer's mesh from the assets, looked up once and again only after its name changes.
const GpuMesh& FoundMesh(MeshRenderer& r, GpuAssets& assets);

// Every enabled mesh renderer of the engine, in the order they were enabled.
void CollectItems(const Engine& engine, GpuAssets& assets, std::vector<Item>& items);

// A view's volume for testing bounding spheres against: spheres outside it, or smaller than
// about a pixel (pixelScale: pixels per unit at distance 1, or per unit for an orthographic
// view), are not drawn — eyes and door knobs far away cost vertices and show nothing.
class ViewVolume {
public:
    ViewVolume() = default;
    ViewVolume(const glm::mat4& viewProj, float pixelScale);
    bool Sees(const glm::vec3& center, float radius) const;

private:
    glm::vec4 planes_[6]{};  // normalised, inside where positive; a degenerate one is all zero
    glm::vec4 depthRow_{0};  // gives a point's clip w
    float pixelScale_ = 0;
};

// The world sphere around a mesh drawn with a model matrix.
void WorldSphere(const glm::mat4& model, const GpuMesh& mesh, glm::vec3& center, float& radius);
bool Visible(const ViewVolume& view, const glm::mat4& model, const GpuMesh& mesh);
bool Visible(const glm::mat4& viewProj, const glm::mat4& model, const GpuMesh& mesh, float pixelScale);
inline bool Visible(const ViewVolume& view, const Item& item) {
    return Visible(view, item.model, *item.mesh);
}
inline bool Visible(const glm::mat4& viewProj, const Item& item, float pixelScale) {
    return Visible(viewProj, item.model, *item.mesh, pixelScale);
}

// Draws the pieces of a batch the view sees, runs of neighbouring ones as one range, in one call;
// returns the triangles drawn. `counts` and `offsets` are the caller's scratch lists.
int DrawSeenPieces(const std::vector<ItemPiece>& pieces, const ViewVolume& view, std::vector<GLsizei>& counts,
                   std::vector<const void*>& offsets);

}  // namespace mf
