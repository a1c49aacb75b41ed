/*
 * Ties a model's mesh to the scene objects that act as its bones and turns their transforms into
 * skinning matrices. Bind runs on waking, and again from BoneMatrices once the mesh name has
 * changed; it finds the mesh, recolours it and finds or makes the bones. BoneMatrices rebuilds the
 * palette on each call, and PosedPositions feeds it to the CPU skinning. bones_, the skin's joints
 * and its inverseBind share one index, so their order must stay the same.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include <functional>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/Model.h"
#include "platform/render/Skinning.h"

namespace mf {
namespace {

// Searches depth first and leaves out the object itself. Of several objects with the same name,
// the first one met wins, a child's whole subtree coming before its next sibling.
GameObject* FindBelow(GameObject& object, const std::string& name) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject& child = object.Child(i);
        if (child.name == name) return &child;
        if (GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// A matrix that cannot be decomposed, such as one with a zero scale, leaves the transform
// untouched. Skew and perspective are dropped.
void SetLocalMatrix(Transform& t, const glm::mat4& m) {
    glm::vec3 scale, translation, skew;
    glm::vec4 perspective;
    glm::quat rotation;
    if (!glm::decompose(m, scale, rotation, translation, skew, perspective)) return;
    t.SetLocalPosition(translation);
    t.SetLocalRotation(glm::normalize(rotation));
    t.SetLocalScale(scale);
}

}  // namespace

void MaterialColor::Describe(Schema<MaterialColor>& s) {
    s.Field("material", &MaterialColor::material).Field("color", &MaterialColor::color);
}

void SkinnedMeshRenderer::Describe(Schema<SkinnedMeshRenderer>& s) {
    s.Base<MeshRenderer>()
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("placeBones", &SkinnedMeshRenderer::placeBones)
        .Field("colors", &SkinnedMeshRenderer::colors);
}

void SkinnedMeshRenderer::Awake() { Bind(); }

void SkinnedMeshRenderer::Bind() {
    // Noted before anything can fail, so a mesh that cannot be had is not looked up again on each
    // BoneMatrices call.
    boundMesh_ = mesh;
    model_.reset();
    mesh_ = nullptr;
    bones_.clear();
    palette_.clear();
    Engine* engine = gameObject().OwnerEngine();
    if (!engine || !IsModelName(mesh)) return;
    FoundMesh found = FindModelMesh(engine->config().assetsDir, mesh);
    model_ = std::move(found.model);
    mesh_ = found.mesh;
    // Done before the skin checks, so a mesh without a skin is recoloured too.
    Recolor();
    if (!mesh_ || mesh_->skin < 0) return;  // the loader has said what is wrong, if anything
    const ModelSkin& skin = model_->skins[static_cast<std::size_t>(mesh_->skin)];
    if (skin.joints.size() > static_cast<std::size_t>(kMaxBones)) return;  // reported when it was read
    GameObject* root = rootBone ? rootBone.Get() : &gameObject();
    // Bones are made parents first; a bone whose parent is no bone sits below the root, placed
    // as the model places it relative to the mesh.
    const glm::mat4 meshInverse = glm::inverse(model_->NodeMatrix(mesh_->node));
    // Remembers the object for each node, so a bone reached both as a joint and as another's
    // parent is handled once.
    std::vector<GameObject*> made(model_->nodes.size(), nullptr);
    auto jointOf = [&](int node) {
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
            if (skin.joints[j] == node) return static_cast<int>(j);
        return -1;
    };
    // If the scene has neither hip nor knee, asking for the knee first makes the hip below the
    // root and then the knee below the hip; the hip's own turn then finds it in made. A bone the
    // scene already has stays under its present parent.
    std::function<GameObject*(int)> ensure = [&](int node) -> GameObject* {
        if (made[static_cast<std::size_t>(node)]) return made[static_cast<std::size_t>(node)];
        const ModelNode& n = model_->nodes[static_cast<std::size_t>(node)];
        const bool parentIsBone = n.parent >= 0 && jointOf(n.parent) >= 0;
        GameObject* bone = FindBelow(*root, n.name);
        const bool make = !bone;
        if (make) bone = &engine->CreateObject(n.name, parentIsBone ? ensure(n.parent) : root);
        // A bone found in the scene keeps its current pose unless placeBones is set; a new one has
        // to be placed in any case.
        if (make || placeBones)
            SetLocalMatrix(bone->transform(),
                           parentIsBone ? n.LocalMatrix() : meshInverse * model_->NodeMatrix(node));
        made[static_cast<std::size_t>(node)] = bone;
        return bone;
    };
    for (int joint : skin.joints) bones_.emplace_back(ensure(joint));
}

// Starts again from the mesh's own materials, so a second call does not build on earlier colours,
// and anything set in materials before is replaced. Without colors, materials stays as it is.
void SkinnedMeshRenderer::Recolor() {
    if (!mesh_ || colors.empty()) return;
    materials = mesh_->materials;
    for (const MaterialColor& c : colors) {
        bool found = false;
        // Runs on after a match, because several slots may carry the same material name.
        for (std::size_t i = 0; i < materials.size() && i < mesh_->materialNames.size(); ++i)
            if (mesh_->materialNames[i] == c.material) {
                materials[i].color = c.color;
                found = true;
            }
        if (!found)
            LogWarning(gameObject().name + ": \"" + mesh + "\" has no material named \"" + c.material +
                       "\" to recolour");
    }
}

std::vector<GameObject*> SkinnedMeshRenderer::bones() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& b : bones_) out.push_back(b.Get());
    return out;
}

// The returned reference is to palette_, which the next call overwrites.
const std::vector<glm::mat4>& SkinnedMeshRenderer::BoneMatrices() {
    if (boundMesh_ != mesh) Bind();
    palette_.clear();
    if (!mesh_ || mesh_->skin < 0 || bones_.empty()) return palette_;
    const ModelSkin& skin = model_->skins[static_cast<std::size_t>(mesh_->skin)];
    // Takes the bones' world matrices back into this object's space; without it the object's own
    // transform would count twice once the mesh is drawn with its model matrix.
    const glm::mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
    for (std::size_t j = 0; j < bones_.size(); ++j) {
        GameObject* bone = bones_[j].Get();
        // A bone that is gone yields the identity rather than being skipped, which would shift the
        // later matrices onto the wrong joints.
        palette_.push_back(bone ? toLocal * bone->transform().localToWorldMatrix() * skin.inverseBind[j]
                                : glm::mat4(1.0f));
    }
    return palette_;
}

std::vector<glm::vec3> SkinnedMeshRenderer::PosedPositions() {
    // Must come before the test of mesh_, since it may bind another mesh.
    const std::vector<glm::mat4>& palette = BoneMatrices();
    if (!mesh_) return {};
    return SkinPositions(mesh_->data, palette);
}

}  // namespace mf
