#pragma once
// What the renderer keeps on the GPU for the scene's assets: meshes (built-in shapes, mesh files,
// models' meshes) and textures, each made the first time its name is drawn and kept while the
// renderer lives, so their addresses name them. Faults are told once and drawn as a fallback.
#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/RenderComponents.h"

namespace mf {

struct MeshData;
struct PixelImage;

struct GpuMesh {
    GLuint vao = 0, vbo = 0, colorVbo = 0, skinVbo = 0, ibo = 0;
    bool skinned = false;
    std::vector<Material> materials;  // a model's own, drawn when the renderer keeps the default
    // First vertex and count of the mesh data's vertices; the index buffer holds one index per
    // vertex of the data, so a part draws the same range of indices.
    std::vector<std::pair<GLint, GLsizei>> parts;
    int uniqueVertices = 0;  // the vertices in the buffers, each shaded once per draw
    std::size_t indexCount = 0;
    glm::vec3 center{0};
    float radius = 0;
    glm::vec3 extent{0};  // of its bounding box
    int triangles = 0;
    uint64_t generation = 0;               // new with every upload, so a mesh remade in place differs
    std::shared_ptr<const MeshData> data;  // an asset's vertices on the CPU side (none for skinned meshes)
};

// Vertices, vertex colours and (for a skinned mesh) bones and weights in their buffers. Corners
// that are alike in every attribute are stored once and drawn by index, so a flat quad's two
// triangles shade four vertices instead of six.
GpuMesh UploadMesh(const MeshData& data);
// Draws parts [first, first + count) of the mesh (bound with its vertex array) in one call.
void DrawParts(const GpuMesh& mesh, std::size_t first, std::size_t count);
void FreeMesh(GpuMesh& mesh);

class GpuAssets {
public:
    explicit GpuAssets(std::filesystem::path assetsDir);
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    void Init();
    // A broken mesh draws as a box, so the scene stays playable and the fault visible.
    const GpuMesh& MeshNamed(const std::string& name);
    // A picture that cannot be read draws the plain colour (the white texture).
    GLuint TextureNamed(const std::string& name);
    GLuint whiteTexture() const { return whiteTex_; }
    void ReportOnce(const std::string& message);
    // Unique to this set of assets in the process: what a mesh look-up kept elsewhere was made with.
    uint64_t serial() const { return serial_; }

private:
    GpuMesh ModelMeshNamed(const std::string& name);
    std::string ReadPicture(const std::string& name, PixelImage& image);

    std::filesystem::path assetsDir_;
    uint64_t serial_;
    GLuint whiteTex_ = 0;
    std::unordered_map<std::string, GpuMesh> meshes_;
    std::unordered_map<std::string, GLuint> textures_;
    std::set<std::string> reported_;
};

}  // namespace mf
