// Welded vertices: corners alike in every attribute are kept once, and every corner still draws
// exactly the attributes it had.
#include "platform/render/VertexWeld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "platform/render/Mesh.h"

namespace mf {
namespace {

// Every corner's drawn vertex is the corner bit for bit.
void ExpectSameCorners(const MeshData& data, const WeldedVertices& w) {
    // The loop reads data.vertices and w.indices with the same i, so a differing length must stop
    // here. An ASSERT leaves this helper alone, and the calling test goes on.
    ASSERT_EQ(w.indices.size(), data.vertices.size());
    for (std::size_t i = 0; i < w.indices.size(); ++i) {
        ASSERT_LT(w.indices[i], w.sources.size());
        // Two steps lead back to a corner: indices[i] picks a kept vertex, and sources names the
        // corner of data it was taken from. If corner 3 is a copy of corner 0, both share one kept
        // vertex, and its source must look like either.
        const uint32_t s = w.sources[w.indices[i]];
        ASSERT_LT(s, data.vertices.size());
        // Bits are compared, not values: 0.0f and -0.0f count as different here, and a NaN matches
        // its own copy.
        EXPECT_EQ(std::memcmp(&data.vertices[s], &data.vertices[i], sizeof(MeshVertex)), 0) << i;
        // An empty list means the mesh lacks that attribute. A list that isn't empty is read at i
        // and s, so it must be as long as the vertices.
        if (!data.colors.empty()) {
            EXPECT_EQ(data.colors[s], data.colors[i]) << i;
        }
        if (!data.joints.empty()) {
            EXPECT_EQ(data.joints[s], data.joints[i]) << i;
        }
        if (!data.weights.empty()) {
            EXPECT_EQ(data.weights[s], data.weights[i]) << i;
        }
    }
}

TEST(VertexWeldTest, BuiltInShapesKeepEachSharedCornerOnce) {
    struct Case {
        const char* name;
        MeshData data;
        std::size_t kept;
    };
    const Case cases[] = {
        {"box", MakeBox(), 24},  // four corners a face: the faces' normals differ
        {"quad", MakeQuad(), 4},
        {"plane of 4x4 cells", MakePlane(10.0f, 4), 25},
    };
    for (const Case& c : cases) {
        const WeldedVertices w = WeldVertices(c.data);
        EXPECT_EQ(w.sources.size(), c.kept) << c.name;
        ExpectSameCorners(c.data, w);
    }
}

// The base is a triangle plus a copy of its first corner, which welds to three. Changing one
// attribute of corner 3 alone must bring the count to four.
TEST(VertexWeldTest, CornersThatDifferInAnyAttributeStayApart) {
    MeshData base;
    base.vertices = {
        {{0, 0, 0}, {0, 1, 0}, {0, 0}}, {{1, 0, 0}, {0, 1, 0}, {1, 0}}, {{0, 0, 1}, {0, 1, 0}, {0, 1}}};
    base.vertices.push_back(base.vertices[0]);
    base.colors.assign(4, glm::vec4(1));
    base.joints.assign(4, glm::vec4(0));
    base.weights.assign(4, glm::vec4(1, 0, 0, 0));
    struct Case {
        const char* what;
        void (*change)(MeshData&);
    };
    const Case cases[] = {
        {"normal",
         [](MeshData& d) {
             d.vertices[3].normal = {1, 0, 0};
         }},
        {"uv",
         [](MeshData& d) {
             d.vertices[3].uv = {0.5f, 0};
         }},
        {"colour",
         [](MeshData& d) {
             d.colors[3] = {1, 0, 0, 1};
         }},
        {"bones",
         [](MeshData& d) {
             d.joints[3] = {1, 0, 0, 0};
         }},
        {"weights",
         [](MeshData& d) {
             d.weights[3] = {0.5f, 0.5f, 0, 0};
         }},
        {"the sign of a zero", [](MeshData& d) { d.vertices[3].position.x = -0.0f; }},
    };
    EXPECT_EQ(WeldVertices(base).sources.size(), 3u) << "the copy of the first corner is kept once";
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change can't hide behind the one before.
        MeshData data = base;
        c.change(data);
        const WeldedVertices w = WeldVertices(data);
        EXPECT_EQ(w.sources.size(), 4u) << c.what;
        ExpectSameCorners(data, w);
    }
}

TEST(VertexWeldTest, ShortAttributeListsAndNonsenseNumbersAreSafe) {
    MeshData data = MakeBox();
    data.colors.assign(5, glm::vec4(0.5f));  // fewer colours than corners: the rest count as none
    // Corner 7 also lies past the five colours, so it has neither a colour nor an ordinary
    // position. NaN is unequal even to itself when compared by value.
    data.vertices[7].position = glm::vec3(std::nanf(""), INFINITY, 0);
    const WeldedVertices w = WeldVertices(data);
    EXPECT_EQ(w.indices.size(), data.vertices.size());
    // Bounds alone are checked, as ExpectSameCorners would read a colour for corners past the
    // fifth.
    for (uint32_t i : w.indices) EXPECT_LT(i, w.sources.size());
    EXPECT_TRUE(WeldVertices(MeshData{}).sources.empty());
}

}  // namespace
}  // namespace mf
