// The built-in shapes and our mesh files.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <string>

namespace mf {
namespace {

TEST(MeshTest, BuiltinShapesAreClosedAndFaceOutward) {
    for (const char* name : {"box", "sphere", "capsule", "cylinder", "cone", "roundedBox"}) {
        MeshData m;
        ASSERT_TRUE(MakeBuiltinMesh(name, m)) << name;
        // The vertices are a plain triangle list: each three in a row make one face, with no index
        // buffer.
        ASSERT_EQ(m.vertices.size() % 3, 0u);
        ASSERT_GT(m.TriangleCount(), 8u) << name;
        // Convex shapes around the origin: every face normal points away from the centre, and
        // the winding agrees with the normal (the renderer culls by winding).
        glm::vec3 area(0);
        // Only the first corner's normal is tested. The centroid serves as the outward direction,
        // which holds because these shapes are convex and surround the origin.
        for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
            const glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position,
                            c = m.vertices[i + 2].position;
            const glm::vec3 n = m.vertices[i].normal;
            EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << name << " triangle " << i / 3;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f) << name << " triangle " << i / 3;
            // Each cross product is twice the triangle's area along its normal. A missing 1 by 1
            // side would leave a sum of length 2.
            area += glm::cross(b - a, c - a);
        }
        // A closed surface's oriented areas cancel out.
        EXPECT_NEAR(glm::length(area), 0.0f, 1e-3f) << name;
        const float height = std::string(name) == "capsule" ? 2.0f : 1.0f;
        EXPECT_NEAR(m.boundsMax.y - m.boundsMin.y, height, 0.02f) << name;
    }
    // The plane is an open sheet and would fail the closed surface check, so it is tested apart
    // from the loop.
    MeshData plane;
    ASSERT_TRUE(MakeBuiltinMesh("plane", plane));
    for (const MeshVertex& v : plane.vertices) EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
    MeshData none;
    EXPECT_FALSE(MakeBuiltinMesh("teapot", none));
}

TEST(MeshTest, ObjFilesBecomeFlatTrianglesInParts) {
    MeshData m;
    // Negative indices count back from the latest vertex: with four read, -4 -1 -2 means 1 4 3,
    // the same winding as the square.
    const std::string obj =
        "# a square and a triangle\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\n"
        "usemtl wood\nf 1/1 4/2 3/2 2/1\nusemtl metal\nf -4 -1 -2\n";
    ASSERT_EQ(ParseObjMesh(obj, m), "");
    EXPECT_EQ(m.TriangleCount(), 3u);  // the quad is fanned into two
    ASSERT_EQ(m.partStarts.size(), 2u);
    // A part start is an index into the vertices: the wood square fills 0 to 5, so metal begins at
    // 6.
    EXPECT_EQ(m.partStarts[1], 6u);
    // The text has no normals, so this one comes from the winding: corners 1, 4, 3 run clockwise
    // seen from +Z and face -Z.
    EXPECT_NEAR(m.vertices[0].normal.z, -1.0f, 1e-6f);
    // The second corner is 4/2, whose texture coordinate is 1 1, and 1 - 1 = 0.
    EXPECT_NEAR(m.vertices[1].uv.y, 0.0f, 1e-6f);  // rows flipped to top-down pictures
}

TEST(MeshTest, BrokenObjFilesNameTheLine) {
    struct Bad {
        const char* text;
        const char* fault;
    };
    // Each fault is only a fragment that the message must contain, and lines count from 1. The
    // last case names texture coordinate 4 although the text defines none.
    for (const Bad& b : {Bad{"v 0 0 0\nv 1 0\n", "line 2: a vertex needs three numbers"},
                         Bad{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 7\n", "line 4: vertex 7 does not exist"},
                         Bad{"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
                         Bad{"v 0 0 0\nf a b c\n", "bad face corner"}, Bad{"v 0 0 0\n", "no faces"},
                         Bad{"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/4 2 3\n", "texture coordinate 4"}}) {
        MeshData m;
        const std::string error = ParseObjMesh(b.text, m);
        EXPECT_NE(error.find(b.fault), std::string::npos) << b.text << " gave: " << error;
    }
    MeshData m;
    EXPECT_NE(LoadObjMesh("/nonexistent/mesh.obj", m).find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace mf

namespace mf {
namespace {

TEST(MeshTest, ShippedMeshFilesLoadAndFaceOutward) {
    const auto dir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "assets" / "meshes";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".obj") continue;
        ++files;
        MeshData m;
        ASSERT_EQ(LoadObjMesh(entry.path(), m), "");
        // Files need not be modelled around the origin, so outward is measured from the middle of
        // the bounds. That asks more than correct normals: a hollow or deeply concave mesh can
        // have faces that rightly point towards the middle, and would fail here.
        const glm::vec3 centre = (m.boundsMin + m.boundsMax) * 0.5f;
        for (std::size_t i = 0; i < m.vertices.size(); i += 3) {
            const glm::vec3 c =
                (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.0f;
            EXPECT_GT(glm::dot(m.vertices[i].normal, c - centre), 0.0f)
                << entry.path() << " triangle " << i / 3;
        }
    }
    // With no mesh files in the folder the loop would check nothing and the test would still pass.
    EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace mf
