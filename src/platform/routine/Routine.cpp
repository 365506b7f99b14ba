/*
 * Connects a routine's co_await expressions to the scheduler. Each await_transform has the
 * scheduler record the wait and returns an awaiter that suspends or carries straight on. The
 * promise's state must be set before the body first runs, which the suspended start allows.
 */
#include "platform/routine/Routine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

bool RoutineHandle::Done() const {
    const auto state = state_.lock();
    return !state || state->ended;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // A routine that throws ends there; the game goes on.
    try {
        // Rethrowing the exception in flight gives access to its message. Once it is swallowed
        // here, the coroutine reaches its final suspend point like one that returned.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an exception");
    }
}

Routine::Awaiter Routine::promise_type::await_transform(const WaitSeconds wait) {
    state->scheduler->BeginWait(*state, RoutineWait::Seconds, wait.seconds);
    return {state, false};
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    state->scheduler->BeginWait(*state, RoutineWait::Frame, 0.0);
    return {state, false};
}

Routine::Awaiter Routine::promise_type::await_transform(NextPhysicsStep) {
    state->scheduler->BeginWait(*state, RoutineWait::PhysicsStep, 0.0);
    return {state, false};
}

Routine::Awaiter Routine::promise_type::await_transform(const RoutineHandle& other) {
    // False means the other routine has already ended; suspending then would leave nothing to wake
    // this one.
    const bool waiting = state->scheduler->BeginAwait(*state, other.State());
    return {state, !waiting};
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    // The nested routine runs to its first wait inside this call; if it finishes there, the parent
    // does not suspend.
    const RoutineHandle handle = state->scheduler->StartNested(*state, std::move(nested));
    return await_transform(handle);
}

}  // namespace platform
