/*
 * Turns meshes and pictures into GL buffers and textures the first time their name is asked for,
 * and keeps them until the GpuAssets object goes. MeshNamed and TextureNamed look in their cache,
 * then load, upload and store the result. A failed load is stored too, as a box or the shared
 * white texture, so drawing goes on and the file is not tried again. Init must come before the
 * first texture is asked for, and every GL call here, those of the destructor included, needs the
 * context current.
 */
#include "platform/render/GpuAssets.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/AssetPath.h"
#include "platform/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/VertexWeld.h"

namespace mf {

// Uploads the welded vertices in up to three vertex buffers: position, normal and uv together,
// colours apart, and joints with weights for skinned meshes. Each buffer is filled through the
// same list of source vertices, so entry n describes the same vertex in all of them.
GpuMesh UploadMesh(const MeshData& data) {
    static uint64_t uploads = 0;
    GpuMesh g;
    // Counted over all meshes and starting at 1, so a new upload can be told from an old one even
    // when GL reuses the buffer names.
    g.generation = ++uploads;
    const WeldedVertices welded = WeldVertices(data);
    g.uniqueVertices = static_cast<int>(welded.sources.size());
    g.indexCount = welded.indices.size();
    // Each kept vertex's attribute, taken from the data's vertex it copies.
    auto gather = [&](auto attribute) {
        std::vector<decltype(attribute(0))> out;
        out.reserve(welded.sources.size());
        for (uint32_t source : welded.sources) out.push_back(attribute(source));
        return out;
    };
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const std::vector<MeshVertex> vertices = gather([&](uint32_t i) { return data.vertices[i]; });
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    // Vertex colours (white without them), and for a skinned mesh its bones and weights.
    const std::vector<glm::vec4> colors =
        gather([&](uint32_t i) { return i < data.colors.size() ? data.colors[i] : glm::vec4(1); });
    glGenBuffers(1, &g.colorVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.colorVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(colors.size() * sizeof(glm::vec4)), colors.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    // Joints and weights must both have one entry per vertex; otherwise the mesh is treated as
    // rigid and attributes 4 and 5 stay off.
    g.skinned = data.joints.size() == data.vertices.size() && data.weights.size() == data.vertices.size() &&
                !data.vertices.empty();
    if (g.skinned) {
        std::vector<glm::vec4> skin;
        // Joints and weights alternate, which makes the stride 32 bytes with the weights 16 bytes
        // in.
        skin.reserve(welded.sources.size() * 2);
        for (uint32_t i : welded.sources) {
            skin.push_back(data.joints[i]);
            skin.push_back(data.weights[i]);
        }
        glGenBuffers(1, &g.skinVbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.skinVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(skin.size() * sizeof(glm::vec4)), skin.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), nullptr);
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4),
                              reinterpret_cast<void*>(sizeof(glm::vec4)));
    }
    // The element buffer is part of the vertex array's state.
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(welded.indices.size() * sizeof(uint32_t)),
                 welded.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // A part runs to the start of the next one, the last to the end of the data: starts 0 and 36
    // with 60 vertices give (0, 36) and (36, 24). DrawParts uses these numbers as places in the
    // index buffer, so the welded index list must keep one entry per original vertex, in the same
    // order.
    for (std::size_t i = 0; i < data.partStarts.size(); ++i) {
        const std::size_t end =
            i + 1 < data.partStarts.size() ? data.partStarts[i + 1] : data.vertices.size();
        g.parts.push_back(
            {static_cast<GLint>(data.partStarts[i]), static_cast<GLsizei>(end - data.partStarts[i])});
    }
    g.center = (data.boundsMin + data.boundsMax) * 0.5f;
    // Half the box's diagonal, so a sphere around the centre holds the whole box: an extent of (2,
    // 2, 1) gives 1.5, or 2.25 once widened for a skinned mesh.
    g.radius = glm::length(data.boundsMax - data.boundsMin) * 0.5f;
    g.extent = data.boundsMax - data.boundsMin;
    // A pose may reach past the resting bounds (an arm raised): cull skinned meshes generously.
    if (g.skinned) g.radius *= 1.5f;
    g.triangles = static_cast<int>(data.TriangleCount());
    return g;
}

// Draws neighbouring parts with a single call, using the vertex array the caller has bound. With
// parts (0, 36) and (36, 24), asking for both draws 60 indices from 0. A count past the end is cut
// to the parts there are, and the index range to the buffer's size.
void DrawParts(const GpuMesh& mesh, std::size_t first, std::size_t count) {
    if (first >= mesh.parts.size() || count == 0) return;
    const std::size_t last = std::min(first + count, mesh.parts.size()) - 1;
    const GLint start = mesh.parts[first].first;
    const GLsizei n = std::min<GLsizei>(mesh.parts[last].first + mesh.parts[last].second - start,
                                        static_cast<GLsizei>(mesh.indexCount) - start);
    if (start < 0 || n <= 0) return;
    // With an element buffer bound, the last argument is a byte offset into it: index 36 is byte
    // 144.
    glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start) * sizeof(uint32_t)));
}

void FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.colorVbo) glDeleteBuffers(1, &m.colorVbo);
    if (m.skinVbo) glDeleteBuffers(1, &m.skinVbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // With the names back at zero, freeing the same mesh again does nothing.
    m = GpuMesh{};
}

GpuAssets::GpuAssets(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {
    // Each object gets its own number, even one made at the address of an earlier one. The counter
    // is atomic, so this holds across threads.
    static std::atomic<uint64_t> made{0};
    serial_ = ++made;
}

GpuAssets::~GpuAssets() {
    for (auto& [name, m] : meshes_) FreeMesh(m);
    // Names that failed to load share the white texture, so it is passed over here and deleted
    // once at the end.
    for (auto& [name, t] : textures_)
        if (t != whiteTex_) glDeleteTextures(1, &t);
    if (whiteTex_) glDeleteTextures(1, &whiteTex_);
}

void GpuAssets::Init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex_);
    glBindTexture(GL_TEXTURE_2D, whiteTex_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; without this the one-level texture would be
    // incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// The set remembers whole messages, so the same name failing for another reason is still logged.
void GpuAssets::ReportOnce(const std::string& message) {
    if (reported_.insert(message).second) LogError(message);
}

const GpuMesh& GpuAssets::MeshNamed(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return it->second;
    MeshData data;
    // Model names are settled first, then built-in shapes; only what is left is looked up as an
    // OBJ file.
    if (IsModelName(name)) return meshes_.emplace(name, ModelMeshNamed(name)).first->second;
    if (!MakeBuiltinMesh(name, data)) {
        std::string err;
        const std::filesystem::path file = ResolveAsset(assetsDir_, name, &err);
        if (err.empty()) err = LoadObjMesh(file, data);
        if (!err.empty()) {
            ReportOnce("mesh \"" + name + "\": " + err + " (drawing a box instead)");
            data = MakeBox();
        }
    }
    GpuMesh g = UploadMesh(data);
    // The data can be moved only now, after UploadMesh has read it.
    g.data = std::make_shared<const MeshData>(std::move(data));
    return meshes_.emplace(name, std::move(g)).first->second;
}

// A mesh of a model; a model that cannot be read has said so once, and draws as a box.
GpuMesh GpuAssets::ModelMeshNamed(const std::string& name) {
    const FoundMesh found = FindModelMesh(assetsDir_, name);
    const ModelMesh* mesh = found.mesh;
    MeshData data = mesh ? mesh->data : MakeBox();
    GpuMesh g = UploadMesh(data);
    if (mesh) g.materials = mesh->materials;
    // Skinned meshes keep no copy of their vertices here, so code using data must expect it to be
    // unset for them.
    if (!g.skinned) g.data = std::make_shared<const MeshData>(std::move(data));
    return g;
}

// A picture of a model ("models/desk.glb#image0"), or ReadImageFile's for a file.
std::string GpuAssets::ReadPicture(const std::string& name, PixelImage& image) {
    if (!IsModelName(name)) {
        std::string err;
        const std::filesystem::path file = ResolveAsset(assetsDir_, name, &err);
        return err.empty() ? ReadImageFile(file, image) : err;
    }
    const auto [file, part] = SplitModelName(name);
    std::shared_ptr<const Model> model = LoadModel(assetsDir_, file);
    if (!model) return "the model cannot be read";
    int index = -1;
    // Accepts "image" followed by one to six digits, so stoi cannot overflow or throw. "image12"
    // gives 12, while "image" alone or "image1x" leaves -1 and ends in the error below.
    if (part.rfind("image", 0) == 0 && part.size() > 5 && part.size() < 12 &&
        part.find_first_not_of("0123456789", 5) == std::string::npos)
        index = std::stoi(part.substr(5));
    if (index < 0 || index >= static_cast<int>(model->images.size()) ||
        model->images[static_cast<std::size_t>(index)].empty())
        return "the model has no such picture";
    image = model->images[static_cast<std::size_t>(index)];
    return "";
}

GLuint GpuAssets::TextureNamed(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    PixelImage image;
    const std::string err = ReadPicture(name, image);
    GLuint tex = whiteTex_;
    if (!err.empty()) {
        ReportOnce("texture \"" + name + "\": " + err + " (drawing the plain colour)");
    } else {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
        // The minifying filter set next reads smaller levels, which must exist for the texture to
        // be complete.
        glGenerateMipmap(GL_TEXTURE_2D);
        SetSampling(GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT);
    }
    // Stored on failure as well, so a missing picture stays plain for this object's lifetime and
    // is not read again at each draw.
    textures_.emplace(name, tex);
    return tex;
}

}  // namespace mf
