#pragma once
// Corners of a mesh's triangles that are alike in every attribute (place, normal, uv, colour,
// bones and weights) become one vertex drawn by index. The software rasteriser shades each
// vertex of an indexed draw once, so a flat quad's two triangles cost four vertices, not six.
#include <cstdint>
#include <vector>

namespace mf {

struct MeshData;

struct WeldedVertices {
    std::vector<uint32_t> sources;  // per kept vertex, the data's vertex it copies
    std::vector<uint32_t> indices;  // per vertex of the data, the kept vertex it draws as
};

// Alike means bit for bit, so a welded mesh draws exactly the pixels of the unwelded one.
WeldedVertices WeldVertices(const MeshData& data);

}  // namespace mf
