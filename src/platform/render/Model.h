#pragma once
// Models: glTF files (.gltf or .glb) below the assets folder, each loaded once and kept. A model
// holds named meshes with their own materials and pictures, the node tree it was built as, and
// the skins that bend its meshes along a tree of bones.
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderComponents.h"

namespace mf {

struct ModelNode {
    std::string name;
    int parent = -1;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;
    int skin = -1;
    glm::mat4 LocalMatrix() const;
};

// The bones of a skin, in the order the vertices' joint numbers count them.
struct ModelSkin {
    std::string name;
    std::vector<int> joints;             // node numbers
    std::vector<glm::mat4> inverseBind;  // one per joint: the mesh's space to the bone's at rest
};

struct ModelMesh {
    std::string name;
    MeshData data;                           // one part per primitive
    std::vector<Material> materials;         // one per part; a texture names a picture of the model
    std::vector<std::string> materialNames;  // one per part: the file's name for it ("" for none)
    int skin = -1;                           // the skin of the first node that draws this mesh
    int node = -1;                           // that node
};

struct Model {
    std::vector<ModelMesh> meshes;
    std::vector<ModelNode> nodes;
    std::vector<ModelSkin> skins;
    std::vector<PixelImage> images;  // an empty one where a picture could not be read
    std::vector<std::string> warnings;

    // The mesh named so ("" for the first); nullptr when there is none.
    const ModelMesh* FindMesh(std::string_view name) const;
    // The node's matrix in the model's space (its parents' applied).
    glm::mat4 NodeMatrix(int node) const;
};

// Reads a model from a file's bytes; external files it names are read from baseDir, and only
// when they stay below within (the assets folder). Returns "" or what is wrong.
std::string ParseModel(const std::vector<unsigned char>& bytes, bool binary,
                       const std::filesystem::path& baseDir, const std::filesystem::path& within, Model& out);

// Whether an asset name is a model file, with or without "#mesh" after it.
bool IsModelName(std::string_view name);
// "models/desk.glb#Drawer" -> {"models/desk.glb", "Drawer"}; without '#', the mesh is "".
std::pair<std::string, std::string> SplitModelName(std::string_view name);
// A model picture's name, as its materials give it: "models/desk.glb#image0".
std::string ModelImageName(const std::string& file, int image);

// The model at path below the assets, loaded on first use and kept; nullptr after an error,
// which is logged once per file (and put in error).
std::shared_ptr<const Model> LoadModel(const std::filesystem::path& assetsDir, const std::string& path,
                                       std::string* error = nullptr);

struct FoundMesh {
    std::shared_ptr<const Model> model;
    const ModelMesh* mesh = nullptr;  // nullptr when the file or the mesh cannot be had
};
// The mesh a name like "models/desk.glb#Drawer" stands for; a file without that mesh is logged
// once per name, as a file that cannot be read is.
FoundMesh FindModelMesh(const std::filesystem::path& assetsDir, const std::string& name);

}  // namespace mf
