#pragma once
// A scene object: name, tag, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Handle.h"
#include "platform/Transform.h"

namespace mf {

class Component;
class Engine;
struct TypeInfo;

class GameObject final : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    // The id the scene file gave this object (empty for objects made at run time).
    std::string sceneId;

    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Components, in the order they were added.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This object's own, else the nearest parent's (inactive objects are passed over unless
    // includeInactive).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T& AddComponent();
    Component& AddComponent(const TypeInfo& type);
    Component* GetComponent(const TypeInfo& type) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Children in order; they are owned by this object.
    std::size_t ChildCount() const { return children_.size(); }
    GameObject& Child(std::size_t index) const { return *children_[index]; }
    GameObject* Parent() const { return parent_; }
    // Finds a descendant by a "/"-separated path of names, as level data names a child.
    GameObject* FindChild(std::string_view path) const;

    bool IsDestroyRequested() const { return destroyRequested_; }
    bool SurvivesSceneLoad() const { return survivesSceneLoad_; }
    Engine* OwnerEngine() const { return engine_; }
    // The scene the object belongs to ("" while it is staged or after it survived a load).
    const std::string& SceneName() const { return sceneName_; }

    std::string DebugName() const override { return name; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneLoader;
    friend class LoadContext;
    friend class Component;
    friend class CloneMap;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);

    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is part of a live scene
    bool destroyRequested_ = false;
    bool survivesSceneLoad_ = false;
    bool live_ = false;  // part of a running engine (false while staged by the loader)
    Engine* engine_ = nullptr;
    std::string sceneName_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace mf

#include "platform/Component.h"

namespace mf {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (auto& child : children_)
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && live_) return;
    for (auto& c : components_)
        if (auto* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
    for (auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_ && o->live_) continue;
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T& GameObject::AddComponent() {
    return static_cast<T&>(AddComponent(TypeOf<T>()));
}

}  // namespace mf
