#pragma once
// The base of every component. A component's lifecycle steps are virtual; the engine puts a
// component on a phase's list only while it uses that phase, so components that do nothing per
// frame (and everything on inactive objects) cost nothing per frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/Sequence.h"

namespace mf {

class GameObject;
class Transform;
class Engine;

enum class Phase : uint8_t { FixedUpdate = 0, Update = 1, LateUpdate = 2, Count = 3 };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& Type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Timed sequences. Starting runs the sequence at once up to its first wait. A sequence
    // cannot start on an inactive object (it is reported and dropped).
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();

    // Delayed calls of this component's own operations by their exact names (as scene data
    // names them).
    void Invoke(std::string_view operation, float delaySeconds);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;
    // The same from code, checked by the compiler: Invoke(&Door::Close, 2.0f). The member must be
    // one of the operations the type describes; both forms name the same pending calls.
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Invoke(void (T::*operation)(), float delaySeconds) {
        InvokeOperation(OperationOf(operation), delaySeconds);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    void CancelInvoke(void (T::*operation)()) {
        if (const OperationInfo* op = OperationOf(operation)) CancelInvoke(op->name);
    }
    template <class T>
    requires std::is_base_of_v<Component, T>
    bool IsInvoking(void (T::*operation)()) const {
        const OperationInfo* op = OperationOf(operation);
        return op && IsInvoking(op->name);
    }

    std::string DebugName() const override;

    // Lifecycle steps. Do not call the base versions of the per-frame steps from an override:
    // the base version is how the engine learns a component does not use that phase.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { SkipPhase(Phase::FixedUpdate); }
    virtual void Update() { SkipPhase(Phase::Update); }
    virtual void LateUpdate() { SkipPhase(Phase::LateUpdate); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(GameObject& /*other*/) {}
    virtual void OnTriggerStay(GameObject& /*other*/) {}
    virtual void OnTriggerExit(GameObject& /*other*/) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    friend class LoadContext;
    friend class Scheduler;

    void SkipPhase(Phase phase);
    // The described operation behind a member of this component's type; reported when there
    // is none (the member is not described, or this component is no T).
    template <class T>
    const OperationInfo* OperationOf(void (T::*operation)()) const {
        const OperationInfo* op =
            type_ && dynamic_cast<const T*>(this) ? type_->FindOperation(operation) : nullptr;
        if (!op) ReportUndescribed();
        return op;
    }
    void ReportUndescribed() const;
    void InvokeOperation(const OperationInfo* operation, float delaySeconds);
    // The engine running this component's object, or null when it runs in none.
    Engine* RunningEngine() const;

    GameObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onLists_ = false;       // registered with the engine's phase lists
    bool startPending_ = false;  // waiting in the engine's start queue
    uint8_t skippedPhases_ = 0;  // phases the base implementation reported as unused
    int32_t phaseSlot_[static_cast<int>(Phase::Count)] = {-1, -1, -1};
    uint32_t sequenceHead_ = 0;  // first of this component's sequences in the scheduler
};

}  // namespace mf

#include "platform/GameObject.h"

namespace mf {
template <class T>
Component* FieldCodec<Ref<T>>::FindTyped(GameObject& object) {
    return object.GetComponent<T>();
}
}  // namespace mf
