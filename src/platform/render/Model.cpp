/*
 * Reads glTF models into our own meshes, nodes, skins and pictures, and keeps each one for the
 * life of the process. FindModelMesh splits a name into file and mesh and asks LoadModel, which
 * finds the file, runs ParseModel once and remembers the result or the error. ParseModel lets
 * tinygltf do the reading through the Sandbox callbacks, then converts pictures, nodes, skins and
 * meshes in that order, since meshes refer to all three. ReadAccessor is where numbers leave the
 * file's buffers, and it checks their ranges first. Errors travel as text, with an empty string
 * for success.
 */
#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <cstring>
#include <fstream>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <mutex>
#include <set>

#include "platform/AssetPath.h"
#include "platform/Log.h"
#include "platform/render/Skinning.h"

namespace mf {
namespace {

// Only files below the assets folder may be read by a model, whatever its text names.
struct Sandbox {
    std::filesystem::path within;
};

// Both paths are resolved first, so .. steps and links count for where they really lead. They are
// then compared folder by folder, since a plain text prefix would take assets2 for a folder inside
// assets. A path that cannot be resolved counts as outside.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& within) {
    std::error_code ec;
    const auto root = std::filesystem::weakly_canonical(within, ec);
    if (ec) return false;
    const auto full = std::filesystem::weakly_canonical(file, ec);
    if (ec) return false;
    auto r = root.begin(), f = full.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == full.end() || *r != *f) return false;
    return true;
}

// A file outside the folder is reported as missing, just like one that is not there.
bool SandboxExists(const std::string& file, void* user) {
    const auto* box = static_cast<const Sandbox*>(user);
    std::error_code ec;
    return Inside(file, box->within) && std::filesystem::is_regular_file(file, ec);
}

// Hands the name back as it is, so a ~ or a variable in a model's text is not expanded.
std::string SandboxExpand(const std::string& file, void*) { return file; }

bool SandboxRead(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto* box = static_cast<const Sandbox*>(user);
    // Asked again here, so reading does not depend on SandboxExists having been called before.
    if (!Inside(file, box->within)) {
        if (err) *err += "\"" + file + "\" is outside the assets folder\n";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (err) *err += "cannot read \"" + file + "\"\n";
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// The loader takes a callback for writing along with the others; this one refuses every call.
bool SandboxWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

// 0 stands for an unknown type, which ReadAccessor turns into an error. The types here have to
// match those Component can read, because it steps through the data by these sizes.
std::size_t ComponentSize(int type) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_BYTE:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return 1;
        case TINYGLTF_COMPONENT_TYPE_SHORT:
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
            return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return 4;
        default:
            return 0;
    }
}

// Values are copied out with memcpy because a row may start at an address that does not suit its
// type. Normalized integers are scaled to 0..1, or to -1..1 when signed.
float Component(const unsigned char* p, int type, bool normalized) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            std::memcpy(&f, p, 4);
            return f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
            return normalized ? p[0] / 255.0f : p[0];
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const auto v = static_cast<int8_t>(p[0]);
            // The lowest value is one step further from zero than the highest: -128 / 127 is about
            // -1.008, so it is held at -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            uint16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? v / 65535.0f : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
            uint32_t v;
            std::memcpy(&v, p, 4);
            // A float holds whole numbers exactly up to 2^24, which is also the most rows
            // ReadAccessor takes, so every valid vertex index comes through unchanged.
            return static_cast<float>(v);
        }
        default:
            return 0.0f;
    }
}

// An accessor's rows, each widened to `width` floats (missing ones 0, a fourth 1); every offset is
// checked against its buffer, so a file that lies about its sizes gives an error, not a read
// past the end.
std::string ReadAccessor(const tinygltf::Model& m, int index, int width, std::vector<float>& out) {
    out.clear();
    if (index < 0 || index >= static_cast<int>(m.accessors.size())) return "an accessor that is not there";
    const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
    if (a.sparse.isSparse) return "sparse accessors are not supported";
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    const std::size_t size = ComponentSize(a.componentType);
    if (comps <= 0 || size == 0) return "an accessor of an unknown type";
    const std::size_t count = a.count;
    // Checked before anything is allocated; it also keeps count times width far from overflowing.
    if (count > (std::size_t{1} << 24)) return "an accessor of more rows than any model of ours has";
    out.assign(count * static_cast<std::size_t>(width), 0.0f);
    // A colour given as three numbers thus comes out opaque.
    if (width == 4 && comps < 4)
        for (std::size_t i = 0; i < count; ++i) out[i * 4 + 3] = 1.0f;
    if (a.bufferView < 0) return "";  // all zeros, as glTF has it
    if (a.bufferView >= static_cast<int>(m.bufferViews.size())) return "a buffer view that is not there";
    const tinygltf::BufferView& v = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return "a buffer that is not there";
    const std::vector<unsigned char>& data = m.buffers[static_cast<std::size_t>(v.buffer)].data;
    const std::size_t element = size * static_cast<std::size_t>(comps);
    // No stride means the rows lie close together. Positions and normals interleaved as floats
    // have a stride of 24 with an element of 12.
    const std::size_t stride = v.byteStride ? v.byteStride : element;
    // Written as a subtraction because offset plus length could wrap round and pass the test.
    if (v.byteOffset > data.size() || v.byteLength > data.size() - v.byteOffset)
        return "a buffer view past the end of its buffer";
    // The last row needs only its element and not a whole stride: 3 rows of 12 bytes at stride 24
    // need 2 * 24 + 12 = 60 bytes. The division comes first so that the product after it cannot
    // overflow.
    if (count > 0 && (a.byteOffset > v.byteLength || (count - 1) > (v.byteLength - a.byteOffset) / stride ||
                      (count - 1) * stride + element > v.byteLength - a.byteOffset))
        return "an accessor past the end of its buffer view";
    const unsigned char* base = data.data() + v.byteOffset + a.byteOffset;
    // Components beyond the asked width are skipped, and those the file lacks keep the values
    // filled in above.
    const int used = std::min(comps, width);
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < used; ++c)
            out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = Component(
                base + i * stride + static_cast<std::size_t>(c) * size, a.componentType, a.normalized);
    return "";
}

// Neither V3 nor V4 checks i; AddPrimitive makes sure of the indices and of equal row counts
// before it calls them.
glm::vec3 V3(const std::vector<float>& f, std::size_t i) { return {f[i * 3], f[i * 3 + 1], f[i * 3 + 2]}; }
glm::vec4 V4(const std::vector<float>& f, std::size_t i) {
    return {f[i * 4], f[i * 4 + 1], f[i * 4 + 2], f[i * 4 + 3]};
}

// One primitive, unrolled to three vertices per triangle as the rest of our meshes are.
std::string AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, std::size_t jointCount,
                         MeshData& out) {
    // A mode of -1 is one that was never set, and it counts as triangles.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) return "only triangles are drawn";
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int posAt = attribute("POSITION");
    if (posAt < 0) return "a primitive without positions";
    std::vector<float> pos, nrm, uv, col, jnt, wgt, idx;
    if (std::string e = ReadAccessor(m, posAt, 3, pos); !e.empty()) return e;
    const std::size_t n = pos.size() / 3;
    // An attribute the file does not have leaves its list empty, which the code below takes as not
    // given. One that is there must have a row for each position, so a single index serves all
    // lists.
    auto optional = [&](const char* name, int width, std::vector<float>& f) -> std::string {
        const int at = attribute(name);
        if (at < 0) return "";
        std::string e = ReadAccessor(m, at, width, f);
        if (e.empty() && f.size() != n * static_cast<std::size_t>(width))
            e = std::string(name) + " has another count than POSITION";
        return e;
    };
    for (auto [name, width, f] :
         {std::tuple{"NORMAL", 3, &nrm}, std::tuple{"TEXCOORD_0", 2, &uv}, std::tuple{"COLOR_0", 4, &col},
          std::tuple{"JOINTS_0", 4, &jnt}, std::tuple{"WEIGHTS_0", 4, &wgt}})
        if (std::string e = optional(name, width, *f); !e.empty()) return e;
    if (jnt.empty() != wgt.empty()) return "joints without weights (or weights without joints)";
    if (!jnt.empty() && jointCount == 0) return "joints on a mesh without a skin";
    // With 4 bones the numbers 0 to 3 pass. Checking here means a vertex cannot point past the
    // skin's bones later.
    for (float j : jnt)
        if (j >= static_cast<float>(jointCount)) return "a joint number past the skin's bones";
    std::vector<std::size_t> order;
    if (p.indices >= 0) {
        if (std::string e = ReadAccessor(m, p.indices, 1, idx); !e.empty()) return e;
        for (float f : idx) {
            // All further look-ups use these numbers unchecked, so a bad one has to stop here.
            if (f < 0 || f >= static_cast<float>(n)) return "an index past the vertices";
            order.push_back(static_cast<std::size_t>(f));
        }
    } else {
        for (std::size_t i = 0; i < n; ++i) order.push_back(i);
    }
    // Cuts off an unfinished triangle at the end: 8 indices become 6.
    order.resize(order.size() / 3 * 3);
    const bool skinned = !jnt.empty();
    for (std::size_t t = 0; t < order.size(); t += 3) {
        const glm::vec3 a = V3(pos, order[t]), b = V3(pos, order[t + 1]), c = V3(pos, order[t + 2]);
        glm::vec3 face = glm::cross(b - a, c - a);
        // Used only when the file has no normals. A triangle without area gets an upward normal
        // instead of a division by zero, and is kept, unlike in AddTriangle of the mesh code.
        face = glm::length(face) > 1e-12f ? glm::normalize(face) : glm::vec3(0, 1, 0);
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t i = order[t + k];
            MeshVertex v{V3(pos, i), nrm.empty() ? face : V3(nrm, i),
                         uv.empty() ? glm::vec2(0) : glm::vec2(uv[i * 2], uv[i * 2 + 1])};
            out.vertices.push_back(v);
            // Colours start with the first primitive that has them, and earlier vertices are then
            // filled in as white. After 6 plain vertices the first coloured one is the 7th: the
            // list grows to 6 whites and takes its colour as the 7th.
            if (!col.empty() || !out.colors.empty()) {
                out.colors.resize(out.vertices.size() - 1, glm::vec4(1));
                out.colors.push_back(col.empty() ? glm::vec4(1) : V4(col, i));
            }
            // Bones and weights catch up in the same way; a vertex without any follows bone 0 with
            // full weight.
            if (skinned || !out.joints.empty()) {
                out.joints.resize(out.vertices.size() - 1, glm::vec4(0));
                out.weights.resize(out.vertices.size() - 1, glm::vec4(1, 0, 0, 0));
                out.joints.push_back(skinned ? V4(jnt, i) : glm::vec4(0));
                glm::vec4 w = skinned ? V4(wgt, i) : glm::vec4(1, 0, 0, 0);
                // Weights are scaled to sum to 1, so (1, 1, 0, 0) becomes (0.5, 0.5, 0, 0). If
                // they are all near 0, the first bone takes the whole weight and nothing is
                // divided by zero.
                const float sum = w.x + w.y + w.z + w.w;
                out.weights.push_back(sum > 1e-6f ? w / sum : glm::vec4(1, 0, 0, 0));
            }
        }
    }
    return "";
}

// Each list must end up either empty, meaning the mesh has no such attribute, or exactly as long
// as the vertices.
void Pad(MeshData& d) {
    if (!d.colors.empty()) d.colors.resize(d.vertices.size(), glm::vec4(1));
    if (!d.joints.empty()) {
        d.joints.resize(d.vertices.size(), glm::vec4(0));
        d.weights.resize(d.vertices.size(), glm::vec4(1, 0, 0, 0));
    }
}

PixelImage ToRgba(const tinygltf::Image& image) {
    PixelImage out;
    const int comps = image.component, bytes = image.bits == 16 ? 2 : 1;
    // Any mismatch returns an empty picture, which ParseModel reports as a warning and gives to no
    // material.
    if (image.width <= 0 || image.height <= 0 || comps < 1 || comps > 4) return out;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.image.size() < pixels * static_cast<std::size_t>(comps * bytes)) return out;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(pixels * 4);
    for (std::size_t i = 0; i < pixels; ++i) {
        // 16-bit pictures keep their high bytes (little-endian rows).
        auto at = [&](int c) {
            // For example, channel 1 of pixel 2 in a 16-bit picture of 3 channels is byte (2 * 3 +
            // 1) * 2 + 1 = 15.
            return image.image[(i * static_cast<std::size_t>(comps) + c) * bytes + (bytes - 1)];
        };
        // One channel is grey, two are grey with alpha, and three or four are colours; without an
        // alpha channel the pixel is opaque.
        const uint8_t grey = at(0);
        out.rgba[i * 4 + 0] = grey;
        out.rgba[i * 4 + 1] = comps >= 3 ? at(1) : grey;
        out.rgba[i * 4 + 2] = comps >= 3 ? at(2) : grey;
        out.rgba[i * 4 + 3] = comps == 4 ? at(3) : (comps == 2 ? at(1) : 255);
    }
    return out;
}

// Anything but four numbers counts as not given.
glm::vec4 Factor(const std::vector<double>& f, glm::vec4 fallback) {
    if (f.size() != 4) return fallback;
    return {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
            static_cast<float>(f[3])};
}

}  // namespace

glm::mat4 ModelNode::LocalMatrix() const {
    // Read from the right: a point is scaled first, then turned, then moved, so the scale does not
    // stretch the position.
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

// An empty name means the first mesh, and of several meshes with one name the first is found. The
// pointer leads into this model's list, so it lives only as long as the model.
const ModelMesh* Model::FindMesh(std::string_view name) const {
    if (name.empty()) return meshes.empty() ? nullptr : &meshes.front();
    for (const ModelMesh& m : meshes)
        if (m.name == name) return &m;
    return nullptr;
}

glm::mat4 Model::NodeMatrix(int node) const {
    glm::mat4 out(1.0f);
    // Parents are checked for cycles when the model is read, so this walk ends.
    for (int n = node; n >= 0 && n < static_cast<int>(nodes.size());
         n = nodes[static_cast<std::size_t>(n)].parent)
        out = nodes[static_cast<std::size_t>(n)].LocalMatrix() * out;
    return out;
}

std::string ParseModel(const std::vector<unsigned char>& bytes, bool binary,
                       const std::filesystem::path& baseDir, const std::filesystem::path& within,
                       Model& out) {
    // Cleared first and then filled step by step, so after an error it holds whatever was read up
    // to there.
    out = Model{};
    tinygltf::TinyGLTF loader;
    // The callbacks get a pointer to this local, so it has to live as long as the loader does its
    // reading.
    Sandbox box{within};
    loader.SetFsCallbacks({&SandboxExists, &SandboxExpand, &SandboxRead, &SandboxWrite, &box});
    tinygltf::Model m;
    std::string err, warn;
    const std::string base = baseDir.string();
    const bool ok =
        binary ? loader.LoadBinaryFromMemory(&m, &err, &warn, bytes.data(),
                                             static_cast<unsigned>(bytes.size()), base)
               : loader.LoadASCIIFromString(&m, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<unsigned>(bytes.size()), base);
    if (!ok) {
        while (!err.empty() && err.back() == '\n') err.pop_back();
        return err.empty() ? "not a glTF model" : err;
    }

    for (const tinygltf::Image& image : m.images) {
        // A picture that failed is kept as an empty entry, so positions in this list still match
        // the numbers the file's textures use.
        out.images.push_back(ToRgba(image));
        if (out.images.back().empty())
            out.warnings.push_back("picture " + std::to_string(out.images.size() - 1) +
                                   (image.uri.empty() ? "" : " (\"" + image.uri + "\")") +
                                   " could not be read");
    }

    const int nodeCount = static_cast<int>(m.nodes.size());
    // Sized in full before the loop, since a node may name children that come before or after it
    // and writes itself into them as parent.
    out.nodes.resize(m.nodes.size());
    for (int i = 0; i < nodeCount; ++i) {
        const tinygltf::Node& src = m.nodes[static_cast<std::size_t>(i)];
        ModelNode& n = out.nodes[static_cast<std::size_t>(i)];
        n.name = src.name.empty() ? "node" + std::to_string(i) : src.name;
        n.mesh = src.mesh;
        n.skin = src.skin;
        // The 16 numbers are stored by columns, as glm keeps them. The fourth column is the
        // position, and the lengths of the first three are the scale: (2,0,0), (0,2,0), (0,0,2)
        // gives scale 2 and no rotation.
        if (src.matrix.size() == 16) {
            glm::mat4 mat;
            for (int k = 0; k < 16; ++k)
                glm::value_ptr(mat)[k] = static_cast<float>(src.matrix[static_cast<std::size_t>(k)]);
            n.position = glm::vec3(mat[3]);
            n.scale = {glm::length(glm::vec3(mat[0])), glm::length(glm::vec3(mat[1])),
                       glm::length(glm::vec3(mat[2]))};
            // With a scale of 0 on some axis, the direction of that column is lost and cannot be
            // divided out, so the rotation keeps its default.
            if (n.scale.x > 0 && n.scale.y > 0 && n.scale.z > 0)
                n.rotation =
                    glm::quat_cast(glm::mat3(glm::vec3(mat[0]) / n.scale.x, glm::vec3(mat[1]) / n.scale.y,
                                             glm::vec3(mat[2]) / n.scale.z));
        }
        // Position, rotation and scale given on their own replace what the matrix gave.
        if (src.translation.size() == 3)
            n.position = {static_cast<float>(src.translation[0]), static_cast<float>(src.translation[1]),
                          static_cast<float>(src.translation[2])};
        // The file puts w last, while glm's constructor takes it first. The quaternion is
        // normalized because a matrix made from one of another length would distort the node.
        if (src.rotation.size() == 4)
            n.rotation = glm::normalize(
                glm::quat(static_cast<float>(src.rotation[3]), static_cast<float>(src.rotation[0]),
                          static_cast<float>(src.rotation[1]), static_cast<float>(src.rotation[2])));
        if (src.scale.size() == 3)
            n.scale = {static_cast<float>(src.scale[0]), static_cast<float>(src.scale[1]),
                       static_cast<float>(src.scale[2])};
        for (int child : src.children) {
            // Refuses numbers out of range and a node that is its own child; longer loops are
            // found after all parents are known.
            if (child < 0 || child >= nodeCount || child == i)
                return "node \"" + n.name + "\" has a child that is not there";
            ModelNode& c = out.nodes[static_cast<std::size_t>(child)];
            if (c.parent >= 0) return "a node with two parents";
            c.parent = i;
        }
    }
    // Climbs from every node to its root. A path without a loop has fewer steps than there are
    // nodes, so going past that number proves one: two nodes that are each other's parent stop at
    // the third step. NodeMatrix would never end on such a loop.
    for (int i = 0; i < nodeCount; ++i) {
        int steps = 0;
        for (int p = out.nodes[static_cast<std::size_t>(i)].parent; p >= 0;
             p = out.nodes[static_cast<std::size_t>(p)].parent)
            if (++steps > nodeCount) return "the nodes' parents go round in a circle";
    }

    for (const tinygltf::Skin& s : m.skins) {
        ModelSkin skin;
        skin.name = s.name;
        for (int j : s.joints) {
            if (j < 0 || j >= nodeCount) return "skin \"" + s.name + "\" names a bone that is not there";
            skin.joints.push_back(j);
        }
        // A skin without bind matrices keeps the identity for each bone.
        skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
        if (s.inverseBindMatrices >= 0) {
            std::vector<float> f;
            if (std::string e = ReadAccessor(m, s.inverseBindMatrices, 16, f); !e.empty())
                return "skin: " + e;
            // More matrices than bones are accepted and the rest is ignored; fewer would make the
            // copy below read past the list.
            if (f.size() < skin.joints.size() * 16)
                return "skin \"" + s.name + "\" has too few bind matrices";
            for (std::size_t j = 0; j < skin.joints.size(); ++j)
                std::memcpy(glm::value_ptr(skin.inverseBind[j]), f.data() + j * 16, sizeof(float) * 16);
        }
        // Only a warning: the skin is still kept, so skin numbers go on matching the file's.
        if (skin.joints.size() > static_cast<std::size_t>(kMaxBones))
            out.warnings.push_back("skin \"" + s.name + "\" has " + std::to_string(skin.joints.size()) +
                                   " bones, more than the " + std::to_string(kMaxBones) +
                                   " we bend a mesh by (drawing it at rest)");
        out.skins.push_back(std::move(skin));
    }

    for (std::size_t mi = 0; mi < m.meshes.size(); ++mi) {
        const tinygltf::Mesh& src = m.meshes[mi];
        ModelMesh mesh;
        mesh.name = src.name.empty() ? "mesh" + std::to_string(mi) : src.name;
        // Looks for the node that places this mesh. The first user is taken unless a later one has
        // a skin: with node 2 plain and node 5 skinned, the mesh gets node 5 and its skin.
        for (int i = 0; i < nodeCount; ++i) {
            const ModelNode& n = out.nodes[static_cast<std::size_t>(i)];
            if (n.mesh != static_cast<int>(mi)) continue;
            if (mesh.node < 0) mesh.node = i;
            if (n.skin >= 0 && n.skin < static_cast<int>(out.skins.size())) {
                mesh.node = i;
                mesh.skin = n.skin;
                break;
            }
        }
        // Stays 0 without a usable skin, and AddPrimitive then refuses vertices that name bones.
        const std::size_t joints =
            mesh.skin >= 0 ? out.skins[static_cast<std::size_t>(mesh.skin)].joints.size() : 0;
        // The list starts out holding a 0, which has to go so that primitive i becomes part i.
        mesh.data.partStarts.clear();
        for (const tinygltf::Primitive& p : src.primitives) {
            // Taken before the primitive's vertices are added, so it is the index of its first
            // one.
            mesh.data.partStarts.push_back(mesh.data.vertices.size());
            if (std::string e = AddPrimitive(m, p, joints, mesh.data); !e.empty())
                return "mesh \"" + mesh.name + "\": " + e;
            Material mat;
            std::string materialName;
            if (p.material >= 0 && p.material < static_cast<int>(m.materials.size())) {
                materialName = m.materials[static_cast<std::size_t>(p.material)].name;
                const auto& pbr = m.materials[static_cast<std::size_t>(p.material)].pbrMetallicRoughness;
                // Whatever the file leaves out keeps the default of our Material.
                mat.color = Factor(pbr.baseColorFactor, mat.color);
                const auto& e = m.materials[static_cast<std::size_t>(p.material)].emissiveFactor;
                if (e.size() == 3)
                    mat.emission = {static_cast<float>(e[0]), static_cast<float>(e[1]),
                                    static_cast<float>(e[2])};
                const int tex = pbr.baseColorTexture.index;
                // The material names a texture and the texture names a picture; both numbers are
                // checked, and an empty picture leaves the material with its plain colour.
                if (tex >= 0 && tex < static_cast<int>(m.textures.size())) {
                    const int source = m.textures[static_cast<std::size_t>(tex)].source;
                    if (source >= 0 && source < static_cast<int>(out.images.size()) &&
                        !out.images[static_cast<std::size_t>(source)].empty())
                        mat.texture = "#image" + std::to_string(source);
                }
            }
            // Added even when the primitive has no material, since part i takes material i.
            mesh.materials.push_back(mat);
            mesh.materialNames.push_back(std::move(materialName));
        }
        if (mesh.data.partStarts.empty()) mesh.data.partStarts.push_back(0);
        Pad(mesh.data);
        mesh.data.ComputeBounds();
        out.meshes.push_back(std::move(mesh));
    }
    return "";
}

bool IsModelName(std::string_view name) {
    // The mesh name is cut off first, so tree.glb#trunk counts as a model. The endings are matched
    // in lower case only.
    const std::string file = SplitModelName(name).first;
    auto ends = [&](std::string_view ext) {
        return file.size() >= ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0;
    };
    return ends(".glb") || ends(".gltf");
}

std::pair<std::string, std::string> SplitModelName(std::string_view name) {
    // Splits at the first #, so a.glb#b#c gives a.glb and b#c. Both a.glb and a.glb# give an empty
    // mesh name, which FindMesh takes as the first mesh.
    const auto hash = name.find('#');
    if (hash == std::string_view::npos) return {std::string(name), ""};
    return {std::string(name.substr(0, hash)), std::string(name.substr(hash + 1))};
}

std::string ModelImageName(const std::string& file, int image) {
    // Must stay in step with the texture names that ParseModel begins with #image and LoadModel
    // completes with the path: picture 2 of tree.glb is tree.glb#image2.
    return file + "#image" + std::to_string(image);
}

// Each pair of folder and path is read once. A failure is remembered too, so a broken file is
// neither read nor logged again, and a file changed on disk is not picked up while the process
// runs. The model is null after an error.
std::shared_ptr<const Model> LoadModel(const std::filesystem::path& assetsDir, const std::string& path,
                                       std::string* error) {
    static std::mutex mutex;
    struct Kept {
        std::shared_ptr<const Model> model;
        std::string error;
    };
    static std::map<std::pair<std::string, std::string>, Kept> kept;
    // Held while the file is read, so a second thread that wants the same model waits and then
    // finds it ready.
    std::lock_guard lock(mutex);
    const auto key = std::make_pair(assetsDir.string(), path);
    auto it = kept.find(key);
    if (it == kept.end()) {
        Kept k;
        std::string err;
        const std::filesystem::path file = ResolveAsset(assetsDir, path, &err);
        std::vector<unsigned char> bytes;
        if (err.empty()) {
            std::ifstream in(file, std::ios::binary);
            if (!in)
                err = "cannot read the file";
            else
                bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        auto model = std::make_shared<Model>();
        if (err.empty()) {
            // Only this exact ending is read as binary; any other file is taken as text.
            const bool binary = file.extension() == ".glb";
            // References in the model start from its own folder but may reach anywhere below the
            // assets folder.
            err = ParseModel(bytes, binary, file.parent_path(), assetsDir, *model);
        }
        if (err.empty()) {
            // ParseModel does not know the model's path, so its #image0 becomes path#image0 here.
            // Without the path, the pictures of two models would share one name.
            for (ModelMesh& mesh : model->meshes)
                for (Material& mat : mesh.materials)
                    if (!mat.texture.empty()) mat.texture = path + mat.texture;
            for (const std::string& w : model->warnings) LogWarning("model \"" + path + "\": " + w);
            k.model = std::move(model);
        } else {
            k.error = err;
            LogError("model \"" + path + "\": " + err);
        }
        it = kept.emplace(key, std::move(k)).first;
    }
    // On success this empties the caller's string.
    if (error) *error = it->second.error;
    return it->second.model;
}

FoundMesh FindModelMesh(const std::filesystem::path& assetsDir, const std::string& name) {
    const auto [file, meshName] = SplitModelName(name);
    // The model travels with the result because the mesh pointer leads into it.
    FoundMesh found{LoadModel(assetsDir, file), nullptr};
    // LoadModel has already logged the reason.
    if (!found.model) return found;
    found.mesh = found.model->FindMesh(meshName);
    if (!found.mesh) {
        static std::mutex mutex;
        static std::set<std::pair<std::string, std::string>> reported;
        std::lock_guard lock(mutex);
        // The set lets each folder and name through once, so a mesh asked for in every frame does
        // not fill the log.
        if (reported.emplace(assetsDir.string(), name).second)
            LogError("model \"" + file + "\" has no mesh \"" + meshName + "\" (drawing a box instead)");
    }
    return found;
}

}  // namespace mf
