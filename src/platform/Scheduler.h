#pragma once
// Timed sequences and delayed calls of one engine. Waiting sequences and pending calls sit in
// heaps ordered by due time and then by the order they were scheduled, so a frame touches only
// what falls due.
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Handle.h"
#include "platform/Sequence.h"

namespace mf {

class Component;
class GameObject;
struct OperationInfo;

class Scheduler {
public:
    // Reports a fault raised inside a sequence step or delayed call (the engine logs it once).
    using FaultHandler = std::function<void(Component&, std::string_view operation, std::exception_ptr)>;

    Scheduler(const Clock& clock, FaultHandler onFault);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    SequenceId Start(Component& owner, Sequence sequence);
    void Stop(SequenceId id);
    void StopAll(Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t SequenceCount() const { return liveSequences_; }

    // Step 6 of the frame: sequences whose wait ran out, or that wait for the next frame.
    void ResumeDue();
    // Step 9 of the frame: sequences waiting for the end of the frame.
    void ResumeEndOfFrame();

    void Schedule(Component& owner, const OperationInfo& operation, double delay);
    void ScheduleDestroy(GameObject& object, double delay);
    void Cancel(const Component& owner, const OperationInfo* operation);  // null: every call
    bool IsPending(const Component& owner, std::string_view operation) const;
    std::size_t PendingCalls() const { return calls_.size(); }
    // Step 5 of the frame: delayed calls that have fallen due, ties in scheduling order.
    // Destroy requests go to destroyObject.
    void RunDueCalls(const std::function<void(GameObject&)>& destroyObject);

    // Used by the awaiters.
    void Suspend(uint32_t slot, WaitKind kind, double seconds);
    bool StartChild(uint32_t parentSlot, Sequence::Handle child);

private:
    struct Entry {
        Sequence::Handle handle;
        Component* owner = nullptr;
        uint32_t generation = 1;
        uint32_t prevOfOwner = 0, nextOfOwner = 0;
        uint32_t parent = 0, parentGeneration = 0;
        uint64_t suspendedFrame = 0;
        WaitKind wait = WaitKind::None;
        bool running = false;
        bool stopped = false;
        bool inUse = false;
    };
    struct Timed {
        double due;
        uint64_t order;
        uint32_t slot, generation;
    };
    struct Call {
        double due;
        uint64_t order;
        HandleTable::Id target;          // a component, or the object to destroy
        const OperationInfo* operation;  // null for a destroy request
    };

    uint32_t Allocate(Component& owner, Sequence::Handle handle);
    void Free(uint32_t slot);
    void Resume(uint32_t slot);
    void Finish(uint32_t slot);
    bool Alive(uint32_t slot, uint32_t generation) const;
    void PushTimed(std::vector<Timed>& heap, double due, uint32_t slot);

    const Clock& clock_;
    FaultHandler onFault_;
    std::vector<Entry> entries_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Timed> scaledWaits_, unscaledWaits_;
    std::vector<Timed> nextFrame_, endOfFrame_;
    std::vector<Timed> resumeBuffer_;
    std::vector<Call> calls_;
    uint64_t order_ = 0;
    std::size_t liveSequences_ = 0;
};

}  // namespace mf
