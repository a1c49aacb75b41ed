/*
 * Owns the object tree and drives it frame by frame. Objects enter through CreateObject,
 * Instantiate or Adopt, are bound to the engine and linked to a parent or roots_, and are
 * activated last. Activation leads to Awake, OnEnable, the phase lists and the start queue.
 * Destroy only marks and queues an object; FlushDestroyed tears it down and frees it near the end
 * of the frame. Callbacks may change the tree while it is being worked on, so queues are swapped
 * out before use and list slots are cleared instead of erased.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <unordered_map>

#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {
// The engine behind Time and the free functions at the end; constructing an engine or running its
// frame makes it current.
Engine* gCurrent = nullptr;
// Bounds a chain of Starts that keep enabling further components. What is left in the queue waits
// for the next frame.
constexpr int kMaxStartPasses = 64;
// Twenty steps cover 0.4 scaled seconds. A longest frame of 0.333 s at time scale 2 would need 33,
// so it is cut to 20.
constexpr int kMaxFixedStepsPerFrame = 20;
}  // namespace

// A copy's map from original objects and components to their counterparts in the copy.
class CloneMap : public CopyContext {
public:
    std::unordered_map<const Object*, Object*> map;
    // References within the copied tree move to the copy; references to anything outside it stay
    // as they are.
    Object* Remap(Object* target) override {
        auto it = map.find(target);
        return it == map.end() ? target : it->second;
    }
};

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      scheduler_(clock_,
                 [this](Component& c, std::string_view op, std::exception_ptr e) { ReportFault(c, op, e); }),
      scenes_(std::make_unique<SceneManager>(*this)),
      previous_(gCurrent) {
    gCurrent = this;
}

Engine::~Engine() {
    // Every object leaves as it would at a scene load, survivors included.
    while (!roots_.empty()) {
        // Taken out of roots_ before its callbacks run, so searches no longer find it. The loop
        // tests roots_ again each time, so roots created by OnDestroy are torn down too.
        std::unique_ptr<GameObject> root = std::move(roots_.back());
        roots_.pop_back();
        TearDown(*root);
    }
    // The list holds plain pointers, so it is emptied before the owned services are destroyed.
    services_.clear();
    // Last in, first out, as members go: the renderer's GL objects before the window's context.
    while (!ownedServices_.empty()) ownedServices_.pop_back();
    // Restores the engine that was current at construction, unless another one has become current
    // since.
    if (gCurrent == this) gCurrent = previous_;
}

Engine* Engine::Current() { return gCurrent; }

// ---------------------------------------------------------------------------------------------
// The frame. Tests rely on this order:
//  1. input is sampled;
//  2. Start of every component that became enabled and has not started;
//  3. fixed steps of 0.02 scaled seconds: FixedUpdate, physics step, trigger callbacks;
//  4. Update of every enabled component, in a stable order;
//  5. delayed calls that have fallen due, in due order, ties in scheduling order;
//  6. sequences waiting for the next frame, or whose wait ran out, resume;
//  7. navigation agents and animators advance; LateUpdate;
//  8. rendering;
//  9. sequences waiting for the end of the frame resume;
// 10. destroyed objects leave the scene; a requested scene load takes effect.
// ---------------------------------------------------------------------------------------------
void Engine::Frame(float rawDeltaTime) {
    // With several engines alive, game code called during this frame must reach this one.
    gCurrent = this;
    // A negative time becomes 0 and a stall of one second becomes 0.333.
    float dt = std::clamp(rawDeltaTime, 0.0f, Clock::kMaxDeltaTime);
    clock_.unscaledDeltaTime = dt;
    clock_.deltaTime = dt * clock_.timeScale;
    clock_.unscaledTime += dt;
    clock_.time += clock_.deltaTime;
    ++clock_.frameCount;

    for (EngineService* s : services_) s->SampleInput();
    RunStarts();
    FixedSteps();
    RunPhase(Phase::Update);
    // A delayed Destroy that falls due comes back through Destroy, which marks and queues the
    // object.
    scheduler_.RunDueCalls([this](GameObject& o) { Destroy(o); });
    scheduler_.ResumeDue();
    for (EngineService* s : services_) s->Animate(clock_.deltaTime);
    RunPhase(Phase::LateUpdate);
    for (EngineService* s : services_) s->PrepareDraw();
    for (EngineService* s : services_) s->Render();
    scheduler_.ResumeEndOfFrame();
    // Before the scene manager's turn, so destroyed objects are gone when a requested load begins.
    FlushDestroyed();
    scenes_->EndOfFrame();
    Store::RetryUnsaved();  // settings a locked or full disk held back
}

void Engine::FixedSteps() {
    if (clock_.timeScale <= 0.0f) return;
    // The remainder carries over: a 0.05 s frame runs two steps and leaves 0.01, so the next such
    // frame runs three.
    clock_.fixedAccumulator += clock_.deltaTime;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due.
    while (clock_.fixedAccumulator + 1e-7 >= Clock::kFixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= Clock::kFixedDeltaTime;
        clock_.fixedTime += Clock::kFixedDeltaTime;
        ++steps;
        // Makes Time::deltaTime return the fixed step for FixedUpdate and for the services'
        // physics step alike.
        clock_.inFixedStep = true;
        RunPhase(Phase::FixedUpdate);
        for (EngineService* s : services_) s->PhysicsStep(Clock::kFixedDeltaTime);
        clock_.inFixedStep = false;
    }
    // Drops the backlog at the limit, so slow frames do not pile up ever more steps.
    if (steps == kMaxFixedStepsPerFrame) clock_.fixedAccumulator = 0.0;
}

void Engine::RunStarts() {
    for (int pass = 0; pass < kMaxStartPasses && !startQueue_.empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        // Starts may queue more components; those land in the emptied queue and run in the next
        // pass.
        batch.swap(startQueue_);
        for (const Ref<Component>& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if Start is skipped below, so that enabling the component again can
            // queue it again.
            c->startPending_ = false;
            if (c->started_ || !c->isActiveAndEnabled() || c->gameObject().IsDestroyRequested()) continue;
            // Set before the call, so a Start that throws is not tried again.
            c->started_ = true;
            Guard(*c, "Start", [c] { c->Start(); });
        }
    }
}

// Walks the list by index because a callback may append to it and move its storage. Removed
// components leave null slots, which are closed up only after the walk, so positions stay valid
// meanwhile.
void Engine::RunPhase(Phase phase) {
    const int p = static_cast<int>(phase);
    const uint8_t bit = static_cast<uint8_t>(1u << p);
    std::vector<Component*>& list = phases_[p];
    // Components added while the phase runs wait for the next frame.
    const std::size_t count = list.size();
    static const char* const kNames[] = {"FixedUpdate", "Update", "LateUpdate"};
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Listed at enabling, but held back until its Start has been called.
        if (!c || !c->started_) continue;
        try {
            switch (phase) {
                case Phase::FixedUpdate:
                    c->FixedUpdate();
                    break;
                case Phase::Update:
                    c->Update();
                    break;
                case Phase::LateUpdate:
                    c->LateUpdate();
                    break;
                case Phase::Count:
                    break;
            }
        } catch (...) {
            // One failing component does not keep the others from their turn.
            ReportFault(*c, kNames[p], std::current_exception());
        }
        // The call may itself have removed the component from the list, so its slot is checked
        // before being cleared.
        if (c->skippedPhases_ & bit && list[i] == c) {
            list[i] = nullptr;
            c->phaseSlot_[p] = -1;
            phaseDirty_[p] = true;
        }
    }
    if (!phaseDirty_[p]) return;
    // Closes gaps without changing the order and keeps phaseSlot_ in step: in A, null, C the slot
    // of C goes from 2 to 1.
    std::size_t out = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->phaseSlot_[p] = static_cast<int32_t>(out);
        list[out++] = c;
    }
    list.resize(out);
    phaseDirty_[p] = false;
}

void Engine::AddToPhases(Component& c) {
    if (c.onLists_) return;
    c.onLists_ = true;
    // The type's bits spare a new component the one wasted call that taught the engine its type
    // skips the phase.
    const uint8_t skipped = c.skippedPhases_ | c.type_->skippedPhases;
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        if (skipped & (1u << p)) continue;
        c.phaseSlot_[p] = static_cast<int32_t>(phases_[p].size());
        phases_[p].push_back(&c);
    }
}

void Engine::RemoveFromPhases(Component& c) {
    if (!c.onLists_) return;
    c.onLists_ = false;
    for (int p = 0; p < static_cast<int>(Phase::Count); ++p) {
        int32_t slot = c.phaseSlot_[p];
        if (slot < 0) continue;
        // Cleared, not erased: RunPhase may be walking this list, and other components' slots must
        // not shift.
        phases_[p][slot] = nullptr;
        c.phaseSlot_[p] = -1;
        phaseDirty_[p] = true;
    }
}

void Engine::QueueStart(Component& c) {
    // Keeps a component from being queued twice or after it has started.
    if (c.started_ || c.startPending_) return;
    c.startPending_ = true;
    startQueue_.emplace_back(&c);
}

// ---------------------------------------------------------------------------------------------
// Activation
// ---------------------------------------------------------------------------------------------
void Engine::OnActiveChanged(GameObject& object) {
    ++hierarchyVersion_;
    GameObject* parent = object.parent_;
    // A root has no parent to switch it off, so only its own state counts.
    object.RefreshActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void Engine::ActivateComponent(Component& c) {
    ++hierarchyVersion_;
    // Awake runs once, even for a disabled component.
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&c] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or destroyed its object.
    if (c.enabled_ && c.gameObject().activeInHierarchy_ && !c.gameObject().destroyRequested_)
        EnableComponent(c);
}

void Engine::DeactivateComponent(Component& c, bool objectDeactivated) {
    ++hierarchyVersion_;
    // Sequences end when the object is switched off, but go on when only the component is
    // disabled.
    if (objectDeactivated) scheduler_.StopAll(c);
    if (c.onLists_ || c.startPending_ || c.started_) DisableComponent(c);
}

void Engine::EnableComponent(Component& c) {
    ++hierarchyVersion_;
    // Being on the lists also marks a component as enabled, so a repeated call gives no second
    // OnEnable.
    if (c.onLists_) return;
    // Listed before OnEnable, so that a component disabling itself there is properly removed. The
    // start queued afterwards is then dropped by RunStarts.
    AddToPhases(c);
    Guard(c, "OnEnable", [&c] { c.OnEnable(); });
    QueueStart(c);
}

void Engine::DisableComponent(Component& c) {
    ++hierarchyVersion_;
    // Pairs each OnDisable with an earlier OnEnable.
    if (!c.onLists_) return;
    RemoveFromPhases(c);
    Guard(c, "OnDisable", [&c] { c.OnDisable(); });
}

// ---------------------------------------------------------------------------------------------
// Objects
// ---------------------------------------------------------------------------------------------
void Engine::Bind(GameObject& object) {
    object.engine_ = this;
    object.live_ = true;
    // An existing name is kept; new objects and copies arrive without one and take the current
    // scene's.
    if (object.sceneName_.empty()) object.sceneName_ = sceneName_;
    for (auto& child : object.children_) Bind(*child);
}

std::vector<std::unique_ptr<GameObject>>& Engine::ChildList(GameObject* parent) {
    return parent ? parent->children_ : roots_;
}

// Hands ownership to the caller, who must keep the result or the object is freed. Returns null
// when the object is not in its parent's list.
std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
    ++hierarchyVersion_;
    ++parentingVersion_;
    auto& siblings = ChildList(object.parent_);
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name));
    GameObject& object = *owned;
    Bind(object);
    object.parent_ = parent;
    ChildList(parent).push_back(std::move(owned));
    OnActiveChanged(object);
    return object;
}

// First pass of copying: builds the objects and components and records each counterpart in the
// map. Fields wait for CopyFields, since a reference may point to a part of the tree not yet
// copied.
std::unique_ptr<GameObject> Engine::Clone(const GameObject& original, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(original.name);
    map.map[&original] = copy.get();
    copy->tag = original.tag;
    copy->activeSelf_ = original.activeSelf_;
    copy->transform_.localPosition_ = original.transform_.localPosition_;
    copy->transform_.localRotation_ = original.transform_.localRotation_;
    copy->transform_.localScale_ = original.transform_.localScale_;
    for (auto& component : original.components_) {
        const TypeInfo& type = component->Type();
        // Types without a factory are left out of the copy; CopyFields has to skip the same ones.
        if (!type.create) continue;
        std::unique_ptr<Component> fresh = type.create();
        fresh->type_ = &type;
        fresh->enabled_ = component->enabled_;
        map.map[component.get()] = fresh.get();
        copy->AttachComponent(std::move(fresh));
    }
    for (auto& child : original.children_) {
        std::unique_ptr<GameObject> childCopy = Clone(*child, map);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

static void CopyFields(const GameObject& original, GameObject& copy, CloneMap& map) {
    // i counts the original's components and j the copy's. If the second of three cannot be
    // created, the original's index 2 matches the copy's index 1.
    for (std::size_t i = 0, j = 0; i < original.Components().size(); ++i) {
        const Component& from = *original.Components()[i];
        if (!from.Type().create) continue;
        Component& to = *copy.Components()[j++];
        const TypeInfo& type = from.Type();
        CopyRecord(type, type.self(&to), type.self(const_cast<Component*>(&from)), map);
    }
    for (std::size_t c = 0; c < original.ChildCount(); ++c) CopyFields(original.Child(c), copy.Child(c), map);
}

GameObject& Engine::Instantiate(const GameObject& original, GameObject* parent) {
    CloneMap map;
    std::unique_ptr<GameObject> owned = Clone(original, map);
    // Fields are filled before activation, so Awake sees the copied values.
    CopyFields(original, *owned, map);
    GameObject& copy = *owned;
    copy.name += "(Clone)";
    Bind(copy);
    copy.parent_ = parent;
    ChildList(parent).push_back(std::move(owned));
    // A copy without a parent takes the original's world position and rotation; under a parent,
    // the local values are kept.
    if (!parent) {
        copy.transform_.localPosition_ = original.transform().position();
        copy.transform_.localRotation_ = original.transform().rotation();
    }
    OnActiveChanged(copy);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation) {
    // Activation happens inside this call, so steps it runs see the original's pose, not the one
    // set below.
    GameObject& copy = Instantiate(original, nullptr);
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    return copy;
}

// Silences the whole branch at once, though its objects stay in the tree until FlushDestroyed.
void Engine::MarkDestroyed(GameObject& object) {
    object.destroyRequested_ = true;
    for (auto& c : object.components_) {
        scheduler_.StopAll(*c);
        if (c->startPending_) c->startPending_ = false;
    }
    for (auto& child : object.children_) MarkDestroyed(*child);
}

void Engine::Destroy(GameObject& object, float delay) {
    if (object.destroyRequested_) return;
    // Until the delay has passed the object is not marked and goes on as usual.
    if (delay > 0.0f) {
        scheduler_.ScheduleDestroy(object, delay);
        return;
    }
    MarkDestroyed(object);
    // Only the top object is queued, as its children are freed with it.
    destroyQueue_.emplace_back(&object);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // Scene unloading decides root by root, so asking this for a child keeps its entire tree.
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->survivesSceneLoad_ = true;
    root->sceneName_.clear();
}

// Runs the leaving steps of every component below object, children after their parent.
void Engine::TearDown(GameObject& object) {
    // Set first, so that callbacks during the teardown cannot enable components again.
    object.destroyRequested_ = true;
    for (auto& c : object.components_) {
        scheduler_.StopAll(*c);
        DisableComponent(*c);
        // A component that never woke gets no OnDestroy.
        if (c->awoken_) Guard(*c, "OnDestroy", [&c] { c->OnDestroy(); });
    }
    for (auto& child : object.children_) TearDown(*child);
}

void Engine::DestroyNow(GameObject& object) {
    TearDown(object);
    // OnDestroy may have re-parented things; find the owner only now.
    std::unique_ptr<GameObject> doomed = Detach(object);
}

void Engine::FlushDestroyed() {
    // OnDestroy may destroy further objects; they are queued anew and leave in the same flush.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<GameObject>> batch;
        batch.swap(destroyQueue_);
        // The handle gives null for an object already freed along with an earlier one in the
        // batch.
        for (const Ref<GameObject>& ref : batch)
            if (GameObject* object = ref.Get()) DestroyNow(*object);
    }
}

void Engine::UnloadSceneObjects() {
    // Services are told while the scene's objects still exist.
    for (EngineService* s : services_) s->BeforeSceneUnload();
    ++hierarchyVersion_;
    ++parentingVersion_;
    std::vector<std::unique_ptr<GameObject>> leaving;
    std::vector<std::unique_ptr<GameObject>> staying;
    for (auto& root : roots_) (root->survivesSceneLoad_ ? staying : leaving).push_back(std::move(root));
    // Set before the teardown, so searches made from OnDestroy find only surviving objects.
    roots_ = std::move(staying);
    // Every leaving tree is torn down before any is freed, so OnDestroy can still use objects of
    // another tree.
    for (auto& root : leaving) TearDown(*root);
    leaving.clear();
    destroyQueue_.clear();
}

void Engine::Adopt(std::vector<std::unique_ptr<GameObject>> roots, const std::string& sceneName) {
    sceneName_ = sceneName;
    // Kept apart from roots_, which activation may change. All the roots are bound and listed
    // before the first is activated.
    std::vector<GameObject*> fresh;
    for (auto& root : roots) {
        root->parent_ = nullptr;
        Bind(*root);
        fresh.push_back(root.get());
        roots_.push_back(std::move(root));
    }
    for (GameObject* root : fresh) OnActiveChanged(*root);
    for (EngineService* s : services_) s->SceneLoaded();
}

// Depth first, parent before children. An inactive object hides its whole branch from the search.
static GameObject* FindIn(GameObject& object, const std::function<bool(GameObject&)>& match) {
    if (!object.activeInHierarchy()) return nullptr;
    if (match(object)) return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindIn(object.Child(i), match)) return found;
    return nullptr;
}

GameObject* Engine::Find(std::string_view name) const {
    for (auto& root : roots_)
        if (GameObject* found = FindIn(*root, [&](GameObject& o) { return o.name == name; })) return found;
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& root : roots_)
        if (GameObject* found = FindIn(*root, [&](GameObject& o) { return o.tag == tag; })) return found;
    return nullptr;
}

// Counts the object itself and inactive ones too: a parent with two childless children gives 3.
static std::size_t CountBelow(const GameObject& object) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) n += CountBelow(object.Child(i));
    return n;
}

std::size_t Engine::ObjectCount() const {
    std::size_t n = 0;
    for (auto& root : roots_) n += CountBelow(*root);
    return n;
}

// Adding a service twice has no effect. The engine keeps only a pointer, so the service must
// outlive its place in the list.
void Engine::AddService(EngineService& service) {
    if (std::find(services_.begin(), services_.end(), &service) == services_.end())
        services_.push_back(&service);
}

// Changes the list that Frame walks, so it must not be called from within a service callback.
void Engine::RemoveService(EngineService& service) {
    services_.erase(std::remove(services_.begin(), services_.end(), &service), services_.end());
}

// Reports a fault once per object, component type and operation, so an Update that throws every
// frame gives a single log entry.
void Engine::ReportFault(Component& component, std::string_view operation, std::exception_ptr error) {
    std::string what = "unknown fault";
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    auto id = component.gameObject().HandleId();
    // The generation tells a new object apart from an earlier one that used the same handle index.
    auto key = std::make_tuple(id.index, id.generation, component.Type().name + "." + std::string(operation));
    if (!faultKeys_.insert(key).second) return;
    ++faultsReported_;
    const GameObject& object = component.gameObject();
    const std::string scene = object.SurvivesSceneLoad()   ? "(persistent)"
                              : object.SceneName().empty() ? "(none)"
                                                           : object.SceneName();
    LogError("scene \"" + scene + "\", object \"" + component.gameObject().name + "\", component " +
             component.Type().name + ", operation " + std::string(operation) + ": " + what +
             " (a scene set-up fault; the step was skipped)");
}

// These free functions act on the current engine, so one must exist.
GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current()->Instantiate(original, parent);
}
void Destroy(GameObject& object, float delay) { Engine::Current()->Destroy(object, delay); }
void DontDestroyOnLoad(GameObject& object) { Engine::Current()->DontDestroyOnLoad(object); }

}  // namespace mf
