/*
 * Holds an object's components and children, works out whether it is active, and moves it within
 * the tree. An object's own switch and its parent's state combine into activeInHierarchy_, and a
 * change runs down the subtree, telling the engine about each component on the way. Those engine
 * calls can run callbacks that change the same objects, so state is stored before the calls and
 * checked again after them.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace mf {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

// Children and components go with their object; the engine has already run their leaving steps.
GameObject::~GameObject() {
    // Components go first and the subtree after them, whatever order the members are declared in.
    components_.clear();
    children_.clear();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Before the object is live only the flag is stored.
    if (live_ && engine_) engine_->OnActiveChanged(*this);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk: switching on a child of an inactive parent reaches no
    // component.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Walks by index and reads the size each time, because a callback may add a component and make
    // the vector reallocate.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now)
            engine_->ActivateComponent(c);
        else
            engine_->DeactivateComponent(c, true);
        // A callback may have switched this object again; the newer call has done the rest.
        if (activeInHierarchy_ != now) return;
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
        if (activeInHierarchy_ != now) return;
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    std::unique_ptr<Component> fresh = type.create();
    fresh->type_ = &type;
    Component& added = *fresh;
    AttachComponent(std::move(fresh));
    // Comes last, so callbacks run when the component already has its type and owner and can be
    // found on the object.
    if (live_ && activeInHierarchy_ && engine_) engine_->ActivateComponent(added);
    return added;
}

// Compares TypeInfo addresses, so only the exact type matches, not one derived from it. With
// duplicates the first one added wins.
Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : components_)
        if (&c->Type() == &type) return c.get();
    return nullptr;
}

// Each part of the path is matched against direct children only: "Arm/Hand" finds "Arm" here, then
// "Hand" under it. Inactive children count, the first of equal names wins, and an empty path gives
// this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& child : at->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

}  // namespace mf

namespace mf {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = owner_;
    GameObject* target = newParent ? &newParent->gameObject() : nullptr;
    if (target == self.parent_) return;
    // Starts at the target itself, so making an object its own parent is refused too. Such a loop
    // would cut the branch off from the roots and leave it owning itself.
    for (GameObject* p = target; p; p = p->parent_) {
        if (p == &self) {
            LogError("cannot make \"" + self.name + "\" a child of its own descendant \"" + target->name +
                     "\"");
            return;
        }
    }
    Engine* engine = self.engine_;
    if (!engine || !self.live_ || (target && target->engine_ != engine)) {
        LogError("cannot re-parent \"" + self.name + "\": it is not part of a running scene");
        return;
    }
    // Read before the move, while the old parent still determines the world values.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // From here until the push_back below, this pointer alone keeps the object alive.
    std::unique_ptr<GameObject> owned = engine->Detach(self);
    if (!owned) return;
    self.parent_ = target;
    engine->ChildList(target).push_back(std::move(owned));

    // Otherwise the local values stay as they are, and the object shifts along with its new
    // parent.
    if (worldPositionStays) {
        localPosition_ = target ? newParent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ =
            target ? glm::normalize(glm::inverse(newParent->rotation()) * worldRotation) : worldRotation;
        const glm::vec3 parentScale = target ? newParent->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of -4 gives 2 / 4 * -1 = -0.5, and -0.5 * -4 is 2
        // again. The floor avoids dividing by zero; a parent axis of 0 has sign 0 and gives local
        // scale 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    Touched();
    // Done after the object has its new place, since this can run callbacks. A root counts as
    // having an active parent.
    self.RefreshActiveInHierarchy(target ? target->activeInHierarchy_ : true);
}

}  // namespace mf
