#pragma once
// Meshes on the CPU side: the built-in low-poly shapes and the small mesh files we author.
// Every triangle carries its own face normal, which gives the flat-shaded look.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace mf {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle
    // Per vertex when not empty: colours (times the material's), and for a skinned mesh the
    // four bones that move each vertex with their weights (summing to 1).
    std::vector<glm::vec4> colors;
    std::vector<glm::vec4> joints;
    std::vector<glm::vec4> weights;
    // Where each part starts (in vertices); part i takes material i.
    std::vector<std::size_t> partStarts{0};
    glm::vec3 boundsMin{0}, boundsMax{0};
    std::size_t TriangleCount() const { return vertices.size() / 3; }
    void ComputeBounds();
};

// The built-in shapes, 1 unit across and centred on the origin (the capsule 2 units tall, the
// plane 10x10 units at y = 0, the quad 1x1 facing -Z). Returns false for an unknown name.
bool MakeBuiltinMesh(const std::string& name, MeshData& out);

MeshData MakeBox(glm::vec3 size = glm::vec3(1));
MeshData MakeSphere(int segments = 12, int rings = 8);
MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 10, int rings = 6);
MeshData MakeCylinder(int segments = 12);
MeshData MakeCone(int segments = 12);
MeshData MakePlane(float size = 10.0f, int cells = 1);
MeshData MakeRoundedBox(glm::vec3 size = glm::vec3(1), float radius = 0.15f);
MeshData MakeQuad();

// Our mesh files are the Wavefront OBJ subset: v, vt, f (polygons, with v, v/vt, v/vt/vn or
// v//vn corners), and usemtl or g lines starting a new part; anything else is ignored.
// Returns "" or a message naming the line that is wrong.
std::string ParseObjMesh(std::string_view text, MeshData& out);
std::string LoadObjMesh(const std::filesystem::path& file, MeshData& out);

}  // namespace mf
