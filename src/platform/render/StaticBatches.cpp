/*
 * Merges opaque meshes that keep still into shared world-space meshes, one for each mix of
 * material, grid square, shadow casting and size class. Apply takes a frame's whole item list,
 * tracks how long each renderer has stayed unchanged, and replaces the settled ones with one item
 * per batch. Build runs only for batches whose members changed. Tracks hold pointers to batches,
 * so a batch may go only when no track points to it any more.
 */
#include "platform/render/StaticBatches.h"

#include <algorithm>
#include <cmath>
#include <glm/matrix.hpp>

#include "platform/render/Mesh.h"

namespace mf {

// Items that differ in any of these fields never share a batch. The lambda takes references
// because std::tie keeps references to the fields, which would dangle with copies.
bool StaticBatches::Key::operator<(const Key& o) const {
    const Material& a = material;
    const Material& b = o.material;
    auto tie = [](const Key& k, const Material& m) {
        return std::tie(k.cellX, k.cellZ, k.casts, k.sizeClass, m.color.r, m.color.g, m.color.b, m.color.a,
                        m.emission.r, m.emission.g, m.emission.b, m.unlit, m.tiling.x, m.tiling.y, m.texture);
    };
    return tie(*this, a) < tie(o, b);
}

namespace {

// The square a world coordinate falls in; far-off or broken numbers share the outermost one.
int Cell(float v) {
    // Infinite and NaN values go to square 0, and the clamp keeps the cast within int's range.
    // Flooring matters below zero: -0.5 becomes -1, where a plain cast would give 0 and join two
    // squares.
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::floor(std::clamp(v / StaticBatches::kCellSize, -1e6f, 1e6f)));
}

// The sphere around the vertices from start on, as they lie in the world.
ItemPiece PieceOf(const MeshData& data, std::size_t start) {
    // The vertex at start must exist. The sphere encloses the bounding box: a box of 2 by 2 by 1
    // has a diagonal of 3, hence a radius of 1.5.
    glm::vec3 lo = data.vertices[start].position, hi = lo;
    for (std::size_t v = start; v < data.vertices.size(); ++v) {
        lo = glm::min(lo, data.vertices[v].position);
        hi = glm::max(hi, data.vertices[v].position);
    }
    return {static_cast<GLint>(start), static_cast<GLsizei>(data.vertices.size() - start), (lo + hi) * 0.5f,
            glm::length(hi - lo) * 0.5f};
}

}  // namespace

StaticBatches::~StaticBatches() { Clear(); }

// The tracks go too, as they point into the batches.
void StaticBatches::Clear() {
    for (auto& [key, batch] : batches_) FreeMesh(batch.mesh);
    batches_.clear();
    tracks_.clear();
}

// Merging needs the vertices on the CPU and a renderer to track. One see-through part keeps the
// whole item out, because such parts are sorted by distance when drawn.
bool StaticBatches::Batchable(const Item& item) {
    if (item.bones || item.mesh->skinned || !item.mesh->data || !item.renderer) return false;
    for (std::size_t i = 0; i < item.mesh->parts.size(); ++i)
        if (PartMaterial(*item.materials, i).color.a < 0.999f) return false;
    return true;
}

void StaticBatches::Apply(std::vector<Item>& items) {
    ++frame_;
    // Only the member lists are emptied; built stays, to be compared with the new list further
    // down.
    for (auto& [key, batch] : batches_) {
        batch.members.clear();
        batch.renderers = 0;
    }
    // Items that stay are moved to the front in place; kept never passes i, so no unread item is
    // overwritten.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        bool batched = false;
        if (Batchable(item)) {
            auto [it, fresh] = tracks_.try_emplace(item.renderer);
            Track& t = it->second;
            const bool same = !fresh && t.mesh == item.mesh && t.generation == item.mesh->generation &&
                              t.model == item.model && t.casts == item.casts &&
                              t.materials == *item.materials;
            // A renderer drawn for the first time joins at once (most of a scene never moves); one
            // that changed waits until it has kept still again.
            if (fresh)
                t = Track{item.mesh,  item.mesh->generation, item.model, *item.materials,
                          item.casts, kSettleFrames,         0,          {}};
            else if (same)
                t.stillFrames = std::min(t.stillFrames + 1, kSettleFrames);
            else
                t = Track{item.mesh, item.mesh->generation, item.model, *item.materials, item.casts, 0, 0,
                          {}};
            // Marks the track as alive for this frame; those without the mark are erased below.
            t.seenFrame = frame_;
            if (t.stillFrames >= kSettleFrames) {
                batched = true;
                // The batches are looked up once and remembered until the renderer changes, which
                // resets joined. The mesh's centre alone picks the square, so a mesh lying across
                // a border is not split.
                if (t.joined.size() != item.mesh->parts.size()) {
                    const glm::vec3 c = glm::vec3(item.model * glm::vec4(item.mesh->center, 1.0f));
                    const int cx = Cell(c.x), cz = Cell(c.z);
                    t.joined.clear();
                    for (std::size_t p = 0; p < item.mesh->parts.size(); ++p)
                        t.joined.push_back(&batches_[Key{PartMaterial(*item.materials, p), item.casts,
                                                         item.sizeClass, cx, cz}]);
                }
                for (std::size_t p = 0; p < item.mesh->parts.size(); ++p) {
                    Batch& batch = *t.joined[p];
                    if (p == 0) ++batch.renderers;  // counted once, with its first part
                    batch.members.push_back({item.renderer, item.mesh, item.mesh->generation, item.model, p});
                }
            }
        }
        if (!batched) items[kept++] = item;
    }
    items.resize(kept);
    // A surviving track with joined batches has just added members to them, so the empty batches
    // erased next have no track pointing at them.
    for (auto it = tracks_.begin(); it != tracks_.end();)
        it = it->second.seenFrame == frame_ ? std::next(it) : tracks_.erase(it);
    for (auto it = batches_.begin(); it != batches_.end();) {
        Batch& batch = it->second;
        if (batch.members.empty()) {
            FreeMesh(batch.mesh);
            it = batches_.erase(it);
            continue;
        }
        // Order counts in this comparison, and the vao test covers a batch that has no mesh yet.
        if (batch.members != batch.built || !batch.mesh.vao) {
            batch.materials = {it->first.material};
            Build(batch);
        }
        // The item points into the batch, so it is valid only until the next Apply or Clear. Its
        // model is the identity because the vertices are already in world space, and its null
        // renderer makes ShadowPass treat it as still.
        items.push_back({nullptr, &batch.mesh, glm::mat4(1.0f), 0.0f, &batch.materials, nullptr,
                         it->first.casts, batch.renderers, it->first.sizeClass, &batch.pieces});
        ++it;
    }
}

// Copies each member's part, moved by its model matrix, into one mesh and notes a piece per member
// so that it can be culled alone.
void StaticBatches::Build(Batch& batch) {
    MeshData data;
    std::size_t count = 0;
    for (const Member& m : batch.members) count += static_cast<std::size_t>(m.mesh->parts[m.part].second);
    data.vertices.reserve(count);
    data.colors.reserve(count);
    batch.pieces.clear();
    for (const Member& m : batch.members) {
        const std::size_t start = data.vertices.size();
        const MeshData& src = *m.mesh->data;
        // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2
        // turns (1, 1, 0) into (0.5, 1, 0). The length is not restored here.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(m.model)));
        const auto [first, n] = m.mesh->parts[m.part];
        for (GLsizei v = 0; v < n; ++v) {
            const std::size_t at = static_cast<std::size_t>(first + v);
            // A part that reaches past the CPU vertices is cut short.
            if (at >= src.vertices.size()) break;
            const MeshVertex& in = src.vertices[at];
            data.vertices.push_back(
                {glm::vec3(m.model * glm::vec4(in.position, 1.0f)), normalMat * in.normal, in.uv});
            data.colors.push_back(at < src.colors.size() ? src.colors[at] : glm::vec4(1));
        }
        // A member that added no vertices gets no piece, since PieceOf reads the first one.
        if (data.vertices.size() > start) batch.pieces.push_back(PieceOf(data, start));
    }
    data.ComputeBounds();
    FreeMesh(batch.mesh);
    batch.mesh = UploadMesh(data);
    // Records what the mesh was made from, so an unchanged batch is not built again next frame.
    batch.built = batch.members;
}

}  // namespace mf
