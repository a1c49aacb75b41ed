#pragma once
// Draws a skinned mesh of a model ("models/student.glb#Body"): its bones are ordinary scene
// objects named as the model names them, below rootBone, so animation clips that key child
// transforms move them as they move any jointed figure. Bones the scene does not have are made
// when the renderer wakes, in their resting pose; with placeBones the ones it has are put in
// their resting places too, so one figure of bones wears bodies of other proportions.
// colors recolours the model's own materials by the names the file gives them ("shirt" -> red),
// so one body dresses many characters.
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/render/RenderComponents.h"

namespace mf {

struct Model;
struct ModelMesh;

// One of a model's materials, by the name the file gives it, in a colour of the scene's.
struct MaterialColor {
    std::string material;
    glm::vec4 color{1, 1, 1, 1};

    static void Describe(Schema<MaterialColor>& s);
    bool operator==(const MaterialColor&) const = default;
};
template <>
struct FieldCodec<MaterialColor> : RecordCodec<MaterialColor> {};

class SkinnedMeshRenderer : public MeshRenderer {
public:
    Ref<GameObject> rootBone;  // where the bones are looked for; this object when unset
    bool placeBones = false;   // the scene's bones take the model's resting places on waking
    std::vector<MaterialColor> colors;

    static void Describe(Schema<SkinnedMeshRenderer>& s);
    void Awake() override;

    // The mesh drawn, or nullptr when the model or the mesh could not be had.
    const ModelMesh* modelMesh() const { return mesh_; }
    // The skin's bones in its joint order (nullptr where one is gone).
    std::vector<GameObject*> bones() const;
    // One matrix per bone: from this object's space in the resting pose to its space in the
    // current pose. Empty for a mesh without a skin.
    const std::vector<glm::mat4>& BoneMatrices();
    // The mesh's vertices in this object's space, bent by the current pose.
    std::vector<glm::vec3> PosedPositions();

private:
    void Bind();
    void Recolor();
    std::shared_ptr<const Model> model_;
    const ModelMesh* mesh_ = nullptr;
    std::vector<Ref<GameObject>> bones_;
    std::vector<glm::mat4> palette_;
    std::string boundMesh_;
};

}  // namespace mf
