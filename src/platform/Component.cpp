/*
 * Connects a component to the engine that runs its object. Enabling goes to the engine's lifecycle
 * code, while sequences and delayed calls go to its scheduler. Most calls find the engine through
 * RunningEngine and do nothing, or report, when there is none.
 */
#include "platform/Component.h"

#include "platform/Engine.h"

namespace mf {

Component::~Component() {
    // The scheduler refers to components by reference, so its work for this one must stop before
    // the memory goes.
    if (Engine* engine = RunningEngine()) engine->scheduler().StopAll(*this);
}

Engine* Component::RunningEngine() const { return owner_ ? owner_->engine_ : nullptr; }

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine* engine = RunningEngine();
    // Outside a live, active object only the flag changes; ActivateComponent reads it when the
    // object becomes active.
    if (!engine || !owner_->live_ || !owner_->activeInHierarchy_ || owner_->destroyRequested_) return;
    if (enabled)
        engine->EnableComponent(*this);
    else
        engine->DisableComponent(*this);
}

// Reached from the base per-frame steps. The component's own bit makes RunPhase drop it from the
// list, and the type's bit keeps later components of that type from being listed at all. An
// override that called the base step would therefore switch the phase off for its whole type.
void Component::SkipPhase(Phase phase) {
    const auto bit = static_cast<uint8_t>(1u << static_cast<int>(phase));
    skippedPhases_ |= bit;
    type_->skippedPhases |= bit;
}

SequenceId Component::StartSequence(Sequence sequence) {
    Engine* engine = RunningEngine();
    // A non-null engine implies a non-null owner_, so the later tests may use it.
    if (!engine || !owner_->activeInHierarchy() || owner_->IsDestroyRequested()) {
        LogWarning("sequence of " + DebugName() + " not started: its object is inactive");
        return {};
    }
    return engine->scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    if (Engine* engine = RunningEngine()) engine->scheduler().Stop(id);
}

void Component::StopAllSequences() {
    if (Engine* engine = RunningEngine()) engine->scheduler().StopAll(*this);
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
    const OperationInfo* op = type_->FindOperation(operation);
    if (!op) {
        LogError("Invoke(\"" + std::string(operation) + "\") on " + DebugName() + ": " + type_->name +
                 " has no operation of that name without arguments");
        return;
    }
    InvokeOperation(op, delaySeconds);
}

void Component::InvokeOperation(const OperationInfo* operation, float delaySeconds) {
    // Null means OperationOf found nothing and has already reported it.
    if (!operation) return;
    if (Engine* engine = RunningEngine()) engine->scheduler().Schedule(*this, *operation, delaySeconds);
}

void Component::ReportUndescribed() const {
    LogError("Invoke on " + DebugName() + ": the member is not an operation " +
             (type_ ? type_->name : std::string("its type")) + " describes");
}

void Component::CancelInvoke() {
    // The null operation stands for all of this component's delayed calls.
    if (Engine* engine = RunningEngine()) engine->scheduler().Cancel(*this, nullptr);
}

void Component::CancelInvoke(std::string_view operation) {
    const OperationInfo* op = type_->FindOperation(operation);
    Engine* engine = RunningEngine();
    // Unlike Invoke, an unknown name is ignored without a log entry.
    if (op && engine) engine->scheduler().Cancel(*this, op);
}

bool Component::IsInvoking(std::string_view operation) const {
    Engine* engine = RunningEngine();
    return engine && engine->scheduler().IsPending(*this, operation);
}

std::string Component::DebugName() const {
    // Copes with a missing type or owner, since error messages may need the name before either is
    // set.
    return (type_ ? type_->name : std::string("Component")) + " on \"" + (owner_ ? owner_->name : "?") + "\"";
}

}  // namespace mf
