/*
 * Passes coroutine frames and waits to the scheduler, and destroys frames that were not handed
 * over.
 */
#include "platform/Sequence.h"

#include "platform/Scheduler.h"

namespace mf {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) handle_.destroy();
}

bool Sequence::await_suspend(Handle parent) {
    Scheduler* scheduler = parent.promise().scheduler;
    // Release empties this object, so its destructor leaves alone the frame the scheduler now
    // owns.
    return scheduler->StartChild(parent.promise().slot, Release());
}

void SequenceAwaiter::await_suspend(Sequence::Handle h) const {
    h.promise().scheduler->Suspend(h.promise().slot, kind, seconds);
}

}  // namespace mf
