#pragma once
// Timed sequences: a component's operation that runs across frames as a C++20 coroutine.
//
//     Sequence OnItemPick() {
//         co_await Wait(0.5f);      // scaled seconds; a wait of 0 lasts one frame
//         co_await NextFrame();
//         co_await EndOfFrame();
//         co_await OtherSequence(); // runs it to its end, then goes on
//     }
#include <coroutine>
#include <cstdint>
#include <exception>

namespace mf {

class Scheduler;

struct SequenceId {
    uint32_t slot = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a sequence runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

enum class WaitKind : uint8_t { None, Seconds, UnscaledSeconds, NextFrame, EndOfFrame, Child };

struct SequenceAwaiter {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits scaled seconds: the time scale stretches it, and at 0 it stands still.
inline SequenceAwaiter Wait(double seconds) { return {WaitKind::Seconds, seconds}; }
// Waits real seconds, whatever the time scale (for screens shown while play is paused).
inline SequenceAwaiter WaitUnscaled(double seconds) { return {WaitKind::UnscaledSeconds, seconds}; }
inline SequenceAwaiter NextFrame() { return {WaitKind::NextFrame}; }
inline SequenceAwaiter EndOfFrame() { return {WaitKind::EndOfFrame}; }

}  // namespace mf
