/*
 * Steps coroutines from frame to frame and runs delayed calls against the engine clock. A started
 * coroutine gets a slot in entries_ and runs at once up to its first wait; Suspend then files its
 * slot and generation, and ResumeDue or ResumeEndOfFrame later picks them up. Stopping a sequence
 * leaves its queued item behind, to be skipped when its turn comes because the generation or wait
 * kind no longer matches. Delayed calls have their own heap and name their target by handle, so a
 * call can outlive its target. One counter, order_, stamps waits and calls alike.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Component.h"

namespace mf {
namespace {
// Sums of frame times drift by a few ulps; a wait that is due "now" must not slip a frame.
constexpr double kDueTolerance = 1e-6;

// Four-way min-heaps: half the depth of a binary heap, so far fewer moves through memory when
// thousands of calls and waits are pending.
constexpr std::size_t kArity = 4;

// Stamps come from order_++, so items with equal due times still have a definite order: the one
// filed first wins.
template <class T>
bool Earlier(const T& a, const T& b) {
    return a.due < b.due || (a.due == b.due && a.order < b.order);
}

// The parent of index i is (i - 1) / 4 and its children are 4i + 1 to 4i + 4: index 6 has parent
// 1, whose children are 5 to 8. Later parents move down into the gap and item is written once, at
// the end. It must not refer into heap itself, because push_back may move the storage.
template <class T>
void HeapPush(std::vector<T>& heap, const T& item) {
    std::size_t i = heap.size();
    heap.push_back(item);
    while (i > 0) {
        std::size_t parent = (i - 1) / kArity;
        if (!Earlier(item, heap[parent])) break;
        heap[i] = heap[parent];
        i = parent;
    }
    heap[i] = item;
}

// The heap must not be empty. The last item is taken off and fills the gap left at the root, after
// earlier children have moved up past it.
template <class T>
T HeapPop(std::vector<T>& heap) {
    T top = heap.front();
    T last = heap.back();
    heap.pop_back();
    const std::size_t n = heap.size();
    // The only item was the top itself, so there is no slot left to write last into.
    if (n == 0) return top;
    std::size_t i = 0;
    for (;;) {
        std::size_t first = i * kArity + 1;
        if (first >= n) break;
        std::size_t best = first;
        for (std::size_t c = first + 1; c < first + kArity && c < n; ++c)
            if (Earlier(heap[c], heap[best])) best = c;
        if (!Earlier(heap[best], last)) break;
        heap[i] = heap[best];
        i = best;
    }
    heap[i] = last;
    return top;
}

// Whether a pending call is an operation of the component with the handle owner.
template <class C>
bool IsCallOf(const C& call, HandleTable::Id owner) {
    // Destroy requests have no operation and never match, so Cancel and IsPending may read the
    // operation's name once this holds.
    return call.operation && call.target.index == owner.index && call.target.generation == owner.generation;
}

// Removing items from the middle breaks the order between parents and children, so the rest are
// pushed again one by one. They keep their stamps, so ties still come out as before.
template <class T>
void HeapRebuild(std::vector<T>& heap) {
    std::vector<T> items;
    items.swap(heap);
    for (const T& item : items) HeapPush(heap, item);
}
}  // namespace

Scheduler::Scheduler(const Clock& clock, FaultHandler onFault) : clock_(clock), onFault_(std::move(onFault)) {
    entries_.resize(1);  // slot 0 means "no sequence"
}

Scheduler::~Scheduler() {
    for (Entry& e : entries_)
        if (e.inUse && e.handle) e.handle.destroy();
}

// Slots are reused, so a slot number alone proves nothing. Once slot 3 at generation 1 is freed it
// carries generation 2, and the old pair (3, 1) fails here even when slot 3 is in use again.
bool Scheduler::Alive(uint32_t slot, uint32_t generation) const {
    return slot != 0 && slot < entries_.size() && entries_[slot].inUse &&
           entries_[slot].generation == generation;
}

// May grow entries_, so a reference to an entry taken before this call must not be used after it.
// The generation stays as Free left it.
uint32_t Scheduler::Allocate(Component& owner, Sequence::Handle handle) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[slot];
    e.handle = handle;
    e.owner = &owner;
    e.inUse = true;
    e.stopped = false;
    e.running = false;
    e.wait = WaitKind::None;
    e.parent = e.parentGeneration = 0;
    // Linked into the owner's list so that stopping all of a component's sequences is cheap.
    e.prevOfOwner = 0;
    e.nextOfOwner = owner.sequenceHead_;
    if (owner.sequenceHead_) entries_[owner.sequenceHead_].prevOfOwner = slot;
    owner.sequenceHead_ = slot;
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    ++liveSequences_;
    return slot;
}

void Scheduler::Free(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.prevOfOwner)
        entries_[e.prevOfOwner].nextOfOwner = e.nextOfOwner;
    else
        e.owner->sequenceHead_ = e.nextOfOwner;
    if (e.nextOfOwner) entries_[e.nextOfOwner].prevOfOwner = e.prevOfOwner;
    // Copied out because the reset below wipes the entry, handle included.
    Sequence::Handle handle = e.handle;
    uint32_t generation = e.generation + 1;
    e = Entry{};
    // No entry has generation 0, even when the counter wraps: 4294967295 is followed by 1.
    e.generation = generation == 0 ? 1 : generation;
    freeSlots_.push_back(slot);
    --liveSequences_;
    // Destroyed last: the frame's locals may run destructors that touch the scheduler.
    handle.destroy();
}

// Runs the first step before returning, so the sequence may already be over when the caller gets
// its id. The id is built before Resume because finishing raises the slot's generation.
SequenceId Scheduler::Start(Component& owner, Sequence sequence) {
    Sequence::Handle handle = sequence.Release();
    if (!handle) return {};
    uint32_t slot = Allocate(owner, handle);
    SequenceId id{slot, entries_[slot].generation};
    Resume(slot);
    return id;
}

// The result goes back through await_suspend: true keeps the parent suspended, false lets it go on
// at once within the same step.
bool Scheduler::StartChild(uint32_t parentSlot, Sequence::Handle child) {
    if (!child) return false;
    // A parent stopped by its own step stays suspended; it is finished once control returns.
    if (entries_[parentSlot].stopped) {
        Sequence dropped(child);
        return true;
    }
    // Refers to the component, not to the entry, so it stays valid when Allocate grows the table.
    Component& owner = *entries_[parentSlot].owner;
    uint32_t parentGeneration = entries_[parentSlot].generation;
    uint32_t slot = Allocate(owner, child);
    uint32_t generation = entries_[slot].generation;
    entries_[slot].parent = parentSlot;
    entries_[slot].parentGeneration = parentGeneration;
    entries_[parentSlot].wait = WaitKind::Child;
    Resume(slot);
    if (Alive(slot, generation)) return true;  // the child waits: so does the parent
    if (!Alive(parentSlot, parentGeneration)) return true;
    Entry& parent = entries_[parentSlot];
    parent.wait = WaitKind::None;
    // A parent stopped during the child's step must not go on; the Resume that is running it
    // finishes it.
    return parent.stopped;
}

void Scheduler::Resume(uint32_t slot) {
    // While this is set, Stop and StopAll only mark the entry, since a coroutine frame must not be
    // destroyed while its code is executing.
    entries_[slot].running = true;
    entries_[slot].wait = WaitKind::None;
    Sequence::Handle handle = entries_[slot].handle;
    handle.resume();
    // Resuming may have started other sequences and grown the table: look the entry up again.
    Entry& e = entries_[slot];
    e.running = false;
    if (e.stopped || handle.done()) Finish(slot);
}

// What is needed later is copied first, because Free destroys the frame along with the promise
// that holds the error.
void Scheduler::Finish(uint32_t slot) {
    Entry& e = entries_[slot];
    Component& owner = *e.owner;
    // A sequence that ended by throwing also counts as completed: its fault is reported and a
    // waiting parent still goes on.
    bool completed = !e.stopped && e.handle.done();
    std::exception_ptr error = e.handle.done() ? e.handle.promise().error : nullptr;
    uint32_t parent = e.parent, parentGeneration = e.parentGeneration;
    Free(slot);
    if (error && onFault_) onFault_(owner, "sequence", error);
    if (!Alive(parent, parentGeneration)) return;
    Entry& p = entries_[parent];
    // A running parent is still inside StartChild, which decides by itself whether to go on.
    if (p.wait != WaitKind::Child || p.running || p.stopped) return;
    if (completed) {
        Resume(parent);
    } else {
        // A stopped child lets its parent go on with the next frame.
        Suspend(parent, WaitKind::NextFrame, 0);
    }
}

void Scheduler::Stop(SequenceId id) {
    if (!Alive(id.slot, id.generation)) return;
    Entry& e = entries_[id.slot];
    if (e.running) {
        e.stopped = true;  // finished once it reaches its next wait
        return;
    }
    e.stopped = true;
    Finish(id.slot);
}

// Calls Free rather than Finish, so no parent is resumed or queued while its component's sequences
// are being removed.
void Scheduler::StopAll(Component& owner) {
    // Running entries are only marked; the rest are removed at once.
    uint32_t slot = owner.sequenceHead_;
    while (slot) {
        // Read before Free, which resets the entry and its links.
        uint32_t next = entries_[slot].nextOfOwner;
        Entry& e = entries_[slot];
        e.stopped = true;
        if (!e.running && e.wait != WaitKind::Child) Free(slot);
        slot = next;
    }
    // Parents that waited on a child are freed last (their children are gone by now).
    slot = owner.sequenceHead_;
    while (slot) {
        uint32_t next = entries_[slot].nextOfOwner;
        if (!entries_[slot].running) Free(slot);
        slot = next;
    }
}

bool Scheduler::IsRunning(SequenceId id) const {
    return Alive(id.slot, id.generation) && !entries_[id.slot].stopped;
}

void Scheduler::PushTimed(std::vector<Timed>& heap, double due, uint32_t slot) {
    HeapPush(heap, Timed{due, order_++, slot, entries_[slot].generation});
}

void Scheduler::Suspend(uint32_t slot, WaitKind kind, double seconds) {
    Entry& e = entries_[slot];
    // Lets ResumeDue recognise waits that began in the current frame and hold them until a later
    // one.
    e.suspendedFrame = clock_.frameCount;
    if ((kind == WaitKind::Seconds || kind == WaitKind::UnscaledSeconds) && seconds <= 0)
        kind = WaitKind::NextFrame;
    e.wait = kind;
    switch (kind) {
        case WaitKind::Seconds:
            PushTimed(scaledWaits_, clock_.time + seconds, slot);
            break;
        case WaitKind::UnscaledSeconds:
            PushTimed(unscaledWaits_, clock_.unscaledTime + seconds, slot);
            break;
        case WaitKind::NextFrame:
            nextFrame_.push_back({0, order_++, slot, e.generation});
            break;
        case WaitKind::EndOfFrame:
            endOfFrame_.push_back({0, order_++, slot, e.generation});
            break;
        case WaitKind::None:
        case WaitKind::Child:
            break;
    }
}

void Scheduler::ResumeDue() {
    const uint64_t frame = clock_.frameCount;
    // Next-frame waiters from earlier frames, in the order they suspended.
    resumeBuffer_.clear();
    // Sequences that wait again during the loop are added to the emptied nextFrame_, not to the
    // list being walked.
    resumeBuffer_.swap(nextFrame_);
    for (const Timed& item : resumeBuffer_) {
        if (!Alive(item.slot, item.generation) || entries_[item.slot].wait != WaitKind::NextFrame) continue;
        if (entries_[item.slot].suspendedFrame >= frame) {
            nextFrame_.push_back(item);  // suspended earlier in this same frame
            continue;
        }
        Resume(item.slot);
    }
    // Then timed waits, by due time.
    auto drain = [&](std::vector<Timed>& heap, double now, WaitKind kind) {
        // Waits begun in this frame are set aside until the loop ends; pushed back at once, they
        // would return to the front and the loop would not finish.
        std::vector<Timed> deferred;
        // With now at 2.0, a wait due at 2.0000005 still resumes in this frame.
        while (!heap.empty() && heap.front().due <= now + kDueTolerance) {
            Timed item = HeapPop(heap);
            if (!Alive(item.slot, item.generation) || entries_[item.slot].wait != kind) continue;
            if (entries_[item.slot].suspendedFrame >= frame) {
                deferred.push_back(item);
                continue;
            }
            Resume(item.slot);
        }
        for (const Timed& item : deferred) HeapPush(heap, item);
    };
    drain(scaledWaits_, clock_.time, WaitKind::Seconds);
    drain(unscaledWaits_, clock_.unscaledTime, WaitKind::UnscaledSeconds);
}

void Scheduler::ResumeEndOfFrame() {
    resumeBuffer_.clear();
    // A sequence that waits for the end of the frame again lands in the emptied list and is held
    // until the next call.
    resumeBuffer_.swap(endOfFrame_);
    for (const Timed& item : resumeBuffer_) {
        if (!Alive(item.slot, item.generation) || entries_[item.slot].wait != WaitKind::EndOfFrame) continue;
        Resume(item.slot);
    }
}

// A negative delay counts as 0.
void Scheduler::Schedule(Component& owner, const OperationInfo& operation, double delay) {
    HeapPush(calls_, Call{clock_.time + std::max(0.0, delay), order_++, owner.HandleId(), &operation});
}

void Scheduler::ScheduleDestroy(GameObject& object, double delay) {
    HeapPush(calls_, Call{clock_.time + std::max(0.0, delay), order_++, object.HandleId(), nullptr});
}

// Compares names, not addresses, so two OperationInfo objects with the same name count as one
// operation.
void Scheduler::Cancel(const Component& owner, const OperationInfo* operation) {
    auto id = owner.HandleId();
    auto matches = [&](const Call& c) {
        return IsCallOf(c, id) && (!operation || c.operation->name == operation->name);
    };
    auto end = std::remove_if(calls_.begin(), calls_.end(), matches);
    // Nothing matched, so no item has moved and the heap is still in order.
    if (end == calls_.end()) return;
    calls_.erase(end, calls_.end());
    HeapRebuild(calls_);
}

bool Scheduler::IsPending(const Component& owner, std::string_view operation) const {
    auto id = owner.HandleId();
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return IsCallOf(c, id) && c.operation->name == operation; });
}

void Scheduler::RunDueCalls(const std::function<void(GameObject&)>& destroyObject) {
    // Calls scheduled while this runs wait for the next frame, even with a delay of 0.
    const uint64_t limit = order_;
    while (!calls_.empty()) {
        const Call& top = calls_.front();
        if (top.due > clock_.time + kDueTolerance || top.order >= limit) break;
        // Taken out before it runs, because the operation may schedule or cancel calls and so
        // rearrange the heap.
        Call call = HeapPop(calls_);
        Object* target = HandleTable::Resolve(call.target);
        if (!target) continue;
        // The null operation is the only sign that the target is an object and not a component, so
        // it must be tested before either cast.
        if (!call.operation) {
            destroyObject(static_cast<GameObject&>(*target));
            continue;
        }
        auto& component = static_cast<Component&>(*target);
        // Calls to a component whose object is already due for destruction are dropped, not put
        // off.
        if (component.gameObject().IsDestroyRequested()) continue;
        try {
            call.operation->call(component, {});
        } catch (...) {
            // A fault ends only this call; the loop goes on with the next one.
            if (onFault_) onFault_(component, call.operation->name, std::current_exception());
        }
    }
}

}  // namespace mf
