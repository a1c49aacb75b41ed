/*
 * Reduces a mesh's vertices to the distinct ones plus an index list. Each vertex is flattened into
 * one float array that serves as a hash key; the first vertex with given bits is kept, and later
 * equals point to it.
 */
#include "platform/render/VertexWeld.h"

#include <array>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/render/Mesh.h"

namespace mf {
namespace {

// Every attribute of a vertex, missing ones as zero.
using Corner = std::array<float, 20>;

Corner CornerOf(const MeshData& data, std::size_t i) {
    Corner c{};
    const MeshVertex& v = data.vertices[i];
    std::memcpy(&c[0], &v.position, sizeof(float) * 3);
    std::memcpy(&c[3], &v.normal, sizeof(float) * 3);
    std::memcpy(&c[6], &v.uv, sizeof(float) * 2);
    // Colours, joints and weights may be shorter than the vertices; floats left unfilled stay
    // zero.
    if (i < data.colors.size()) std::memcpy(&c[8], &data.colors[i], sizeof(float) * 4);
    if (i < data.joints.size()) std::memcpy(&c[12], &data.joints[i], sizeof(float) * 4);
    if (i < data.weights.size()) std::memcpy(&c[16], &data.weights[i], sizeof(float) * 4);
    return c;
}

struct CornerBits {
    std::size_t operator()(const Corner& c) const {
        return std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(c.data()), sizeof(Corner)));
    }
};

// Hash and equality both read raw bytes, so they agree: 0.0 and -0.0 stay two vertices, which a
// float comparison would call equal.
struct SameBits {
    bool operator()(const Corner& a, const Corner& b) const {
        return std::memcmp(a.data(), b.data(), sizeof(Corner)) == 0;
    }
};

}  // namespace

WeldedVertices WeldVertices(const MeshData& data) {
    WeldedVertices out;
    const std::size_t n = data.vertices.size();
    out.indices.reserve(n);
    std::unordered_map<Corner, uint32_t, CornerBits, SameBits> kept;
    kept.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Corners A B C A C D give sources 0 1 2 5 and indices 0 1 2 0 2 3.
        const auto [it, fresh] =
            kept.try_emplace(CornerOf(data, i), static_cast<uint32_t>(out.sources.size()));
        if (fresh) out.sources.push_back(static_cast<uint32_t>(i));
        out.indices.push_back(it->second);
    }
    return out;
}

}  // namespace mf
