#pragma once
// The engine: owns the scene objects, runs the frame and reaches the services.
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/EngineService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scheduler.h"
#include "platform/Screen.h"
#include "platform/UiDrawList.h"

namespace mf {

class SceneManager;

struct EngineConfig {
    std::filesystem::path assetsDir = "assets";
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine game code talks to: the most recently made one that is still alive.
    static Engine* Current();

    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    const EngineConfig& config() const { return config_; }
    // The size of the drawing surface (the window, or 1280x720 headless).
    ScreenInfo& screen() { return screen_; }
    // What the interface toolkit draws over the 3D view this frame.
    UiDrawList& uiDrawList() { return uiDrawList_; }

    // One frame of rawDeltaTime real seconds, in the order written in Engine.cpp.
    void Frame(float rawDeltaTime);

    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // Copies a template with its children and components; references inside the copied
    // hierarchy point into the copy. The copy stands where the original stands in the world.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation);
    // Removes the object at the end of this frame (or after delay scaled seconds). Its pending
    // delayed calls and sequences never run again.
    void Destroy(GameObject& object, float delay = 0.0f);
    void DontDestroyOnLoad(GameObject& object);

    // Active objects only, as the game expects of a search.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    const std::vector<EngineService*>& Services() const { return services_; }
    std::size_t ObjectCount() const;

    void AddService(EngineService& service);
    void RemoveService(EngineService& service);
    // The service of that kind plugged into this engine, or nullptr.
    template <class T>
    T* GetService() const {
        for (EngineService* s : services_)
            if (auto* typed = dynamic_cast<T*>(s)) return typed;
        return nullptr;
    }
    // A service this engine owns, one per type. The runtime (platform/Runtime.h) makes every
    // built-in one up front in its fixed order; a bare engine, as the engine's own unit tests
    // use, makes one from the engine on first use. Owned services outlive every scene object, so
    // components can unregister from them while they leave, and go in reverse order of joining.
    template <class S>
    S& OwnedService();
    // Takes over a service made elsewhere (for constructors that need more than the engine),
    // plugs it in after the services already there and keeps it until the engine goes. One of
    // each type, as with OwnedService.
    template <class S>
    S& AdoptService(std::unique_ptr<S> service);
    template <class S>
    S* FindOwnedService() const;

    // Runs one callback of a component. An empty handle (or any other fault) abandons only that
    // callback; it is reported once per object, component and operation.
    template <class F>
    void Guard(Component& component, std::string_view operation, F&& callback) {
        try {
            callback();
        } catch (...) {
            ReportFault(component, operation, std::current_exception());
        }
    }
    void ReportFault(Component& component, std::string_view operation, std::exception_ptr error);
    std::size_t FaultCount() const { return faultsReported_; }

    // Takes over objects the scene loader staged and brings them to life.
    void Adopt(std::vector<std::unique_ptr<GameObject>> roots, const std::string& sceneName);
    // Removes every object that does not survive scene loads, at once.
    void UnloadSceneObjects();
    const std::string& SceneName() const { return sceneName_; }

    // Goes up whenever the object tree changes shape: an object made, destroyed or moved to
    // another parent, switched on or off, a component added or switched on or off. What is built
    // from the tree (the interface layout) is rebuilt only when this moved.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    // Goes up whenever an object leaves its parent (moved to another, or destroyed).
    uint64_t ParentingVersion() const { return parentingVersion_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnActiveChanged(GameObject& object);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c, bool objectDeactivated);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToPhases(Component& c);
    void RemoveFromPhases(Component& c);
    void RunPhase(Phase phase);
    void RunStarts();
    void FixedSteps();
    void QueueStart(Component& c);
    void MarkDestroyed(GameObject& object);
    void DestroyNow(GameObject& object);
    void TearDown(GameObject& object);
    void FlushDestroyed();
    void Bind(GameObject& object);
    // The list that owns the children of parent: its children, or the roots for null.
    std::vector<std::unique_ptr<GameObject>>& ChildList(GameObject* parent);
    // Takes object out of the list that owns it; null when no list holds it.
    std::unique_ptr<GameObject> Detach(GameObject& object);
    std::unique_ptr<GameObject> Clone(const GameObject& original, class CloneMap& map);

    EngineConfig config_;
    Clock clock_;
    ScreenInfo screen_;
    UiDrawList uiDrawList_;
    Scheduler scheduler_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> phases_[static_cast<int>(Phase::Count)];
    bool phaseDirty_[static_cast<int>(Phase::Count)] = {};
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<EngineService*> services_;
    std::string sceneName_;
    uint64_t hierarchyVersion_ = 0;
    uint64_t parentingVersion_ = 0;
    std::set<std::tuple<uint32_t, uint32_t, std::string>> faultKeys_;
    std::size_t faultsReported_ = 0;
    Engine* previous_ = nullptr;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineService>>> ownedServices_;
};

template <class S>
S* Engine::FindOwnedService() const {
    for (auto& [type, service] : ownedServices_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(service.get());
    return nullptr;
}

template <class S>
S& Engine::AdoptService(std::unique_ptr<S> service) {
    S& adopted = *service;
    ownedServices_.emplace_back(std::type_index(typeid(S)), std::move(service));
    AddService(adopted);
    return adopted;
}

template <class S>
S& Engine::OwnedService() {
    if (S* found = FindOwnedService<S>()) return *found;
    return AdoptService(std::make_unique<S>(*this));
}

template <class T>
T* Engine::FindObjectOfType() const {
    for (auto& root : roots_)
        if (T* found = root->GetComponentInChildren<T>()) return found;
    return nullptr;
}

// Scene-object entry points for game code, on the current engine.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
void Destroy(GameObject& object, float delay = 0.0f);
void DontDestroyOnLoad(GameObject& object);

}  // namespace mf
