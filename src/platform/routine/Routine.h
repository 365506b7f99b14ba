#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/routine/CoroutineTypes.h"

namespace platform {

class RoutineScheduler;
struct RoutineState;

// Waits a routine can co_await. Seconds count scaled game time; a time scale of 0 halts them.
struct WaitSeconds {
    float seconds = 0.0f;
};
struct NextFrame {};
struct NextPhysicsStep {};

// A handle to a started routine; reads done once the routine has ended (finished or stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    bool Done() const;                   // ended, or never started
    std::shared_ptr<RoutineState> State() const { return state_.lock(); }
    bool operator==(const RoutineHandle& o) const { return State() == o.State(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// The coroutine type of a routine: `Routine Blink() { co_await WaitSeconds{0.5f}; ... }`.
// It owns its frame until a component starts it; the scheduler owns it from then on.
class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct Awaiter {
        RoutineState* self;
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(coro::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // set by the scheduler before the first step

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();

        Awaiter await_transform(WaitSeconds wait);
        Awaiter await_transform(NextFrame wait);
        Awaiter await_transform(NextPhysicsStep wait);
        Awaiter await_transform(const RoutineHandle& other);
        Awaiter await_transform(Routine&& nested);  // started on the same component, then awaited
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }  // hands the frame to the scheduler
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace platform
