#pragma once
// Meshes that keep still draw together: a renderer joins the batch of its material in its part of
// the world (a square of kCellSize) the first frame it is drawn, and each batch is one vertex
// buffer in world space drawn with one call in every pass. Nothing marks an object static: a door
// that opens, a thing picked up, an object switched off or moved by physics, an animator or a
// script leaves its batch the frame its place, mesh, materials or activity changes (the batch is
// made again without it) and draws on its own until it has kept still for kSettleFrames drawn
// frames. Skinned meshes and see-through materials never batch.
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/SceneItems.h"

namespace mf {

class StaticBatches {
public:
    static constexpr int kSettleFrames = 30;
    static constexpr float kCellSize = 16.0f;

    StaticBatches() = default;
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    // Takes this frame's items: those in a batch leave the list and their batches join it.
    void Apply(std::vector<Item>& items);
    // Drops every batch (the next frames make them again).
    void Clear();
    int batchCount() const { return static_cast<int>(batches_.size()); }

private:
    // What a batch holds alike: one material, whether its members cast shadows, their size
    // class, its square.
    struct Key {
        Material material;
        bool casts;
        int sizeClass;
        int cellX, cellZ;
        bool operator<(const Key& o) const;
    };
    struct Member {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        uint64_t generation;
        glm::mat4 model;
        std::size_t part;
        bool operator==(const Member&) const = default;
    };
    struct Batch {
        std::vector<Member> members, built;  // this frame's, and what the buffer holds
        GpuMesh mesh;
        std::vector<ItemPiece> pieces;  // one per member, in the order of members
        std::vector<Material> materials;
        int renderers = 0;
    };
    // How long a renderer has drawn the same, and (once it joined) the batch of each of its parts:
    // a batch lives while a member draws in it, so these stay right until the renderer changes.
    struct Track {
        const GpuMesh* mesh;
        uint64_t generation;
        glm::mat4 model;
        std::vector<Material> materials;
        bool casts;
        int stillFrames;
        uint64_t seenFrame;
        std::vector<Batch*> joined;
    };

    static bool Batchable(const Item& item);
    void Build(Batch& batch);

    std::unordered_map<const MeshRenderer*, Track> tracks_;
    std::map<Key, Batch> batches_;
    uint64_t frame_ = 0;
};

}  // namespace mf
