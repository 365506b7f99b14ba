/*
 * Owns the started routines and decides when each one steps. Start takes over the frame and runs
 * it to its first wait; waits are only recorded in the state, and the frame and physics passes
 * later resume those that are due. A routine that finishes or is stopped goes through End, which
 * destroys its frame and wakes its waiters. Ended states stay listed while passDepth_ is above
 * zero, so that indices hold, and Compact erases them after the outermost pass.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"
#include "platform/time/Time.h"

namespace platform {

RoutineScheduler::~RoutineScheduler() {
    for (const auto& state : routines_) {
        if (state->frame) state->frame.destroy();
        state->ended = true;
    }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, const std::string_view name) {
    if (!routine.Valid()) return {};
    auto state = std::make_shared<RoutineState>();
    state->frame = routine.Release();
    // The first co_await reads this pointer and, through it, the scheduler, so the state is filled
    // in before Resume runs the body.
    state->frame.promise().state = state.get();
    state->scheduler = this;
    state->owner = &owner;
    state->ownerRef = Ref<Component>(owner);
    state->name = std::string(name);
    state->self = state;
    routines_.push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

RoutineHandle RoutineScheduler::StartNested(RoutineState& parent, Routine routine) {
    return Start(*parent.owner, std::move(routine), {});
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (const auto state = handle.State(); state && !state->ended) End(state, false);
}

void RoutineScheduler::StopNamed(const Component& owner, const std::string_view name) {
    ++passDepth_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        const auto state = routines_[i];
        if (!state->ended && state->owner == &owner && state->name == name) End(state, false);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
    ++passDepth_;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->ended || routines_[i]->owner != &owner) continue;
        const auto state = routines_[i];  // a copy: ending it may grow the list
        End(state, false);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::BeginWait(RoutineState& state, const RoutineWait wait, const double seconds) {
    state.wait = wait;
    // The passes compare this with a strict less-than, so a wait begun in frame 10 is not due
    // before frame 11, even one of zero seconds.
    state.since = wait == RoutineWait::PhysicsStep ? physicsSteps_ : time_.FrameCount();
    state.wakeAt = time_.GameTimeExact() + seconds;
}

bool RoutineScheduler::BeginAwait(RoutineState& state, const std::shared_ptr<RoutineState>& other) {
    if (!other || other->ended) return false;
    state.wait = RoutineWait::Routine;
    state.awaiting = other;
    other->waiters.push_back(state.self);
    return true;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    // Resuming a coroutine that is already executing is undefined behaviour, hence the check on
    // running.
    if (state->ended || state->running) return;
    // Cleared before the step, because the step itself records the next wait.
    state->wait = RoutineWait::None;
    state->running = true;
    state->frame.resume();
    state->running = false;
    // A stop requested during the step wins over finishing in it, so the waiters are left for the
    // next frame pass.
    if (state->stopRequested) {
        End(state, false);
    } else if (state->frame.done()) {
        End(state, true);
    }
}

void RoutineScheduler::End(const std::shared_ptr<RoutineState>& state, const bool resumeWaiters) {
    if (state->ended) return;
    if (state->running) {  // stopped from inside its own step: end it once it suspends
        state->stopRequested = true;
        return;
    }
    // Set before the frame is destroyed and the waiters run, so that a call back into End or
    // Resume for this routine returns at once. BeginAwait also refuses an ended routine, so the
    // waiter list does not grow while it is walked.
    state->ended = true;
    state->frame.destroy();
    state->frame = {};
    for (const auto& weak : state->waiters) {
        const auto waiter = weak.lock();
        if (!waiter || waiter->ended) continue;
        if (resumeWaiters) {
            Resume(waiter);
        } else {
            waiter->wait = RoutineWait::Ready;  // resumes at the next routine pass
        }
    }
    state->waiters.clear();
    if (passDepth_ == 0) Compact();
}

void RoutineScheduler::ResumeFrameWaits() {
    ++passDepth_;
    const std::uint64_t frame = time_.FrameCount();
    const double now = time_.GameTimeExact();
    // Taken before the loop, so routines started during this pass are left for the next; Start has
    // already run their first step.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        if (state->ended || state->running) continue;
        // A wait of 0.5 seconds begun in frame 100 at time 2.0 has wakeAt 2.5, and resumes in the
        // first pass of a later frame whose time has reached 2.5.
        const bool due = (state->wait == RoutineWait::Frame && state->since < frame) ||
                         (state->wait == RoutineWait::Seconds && state->since < frame && now >= state->wakeAt) ||
                         state->wait == RoutineWait::Ready;
        if (due) Resume(state);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumePhysicsWaits() {
    ++passDepth_;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        // The step counter must have moved on since the wait began, so a wait begun in this pass
        // is not due yet.
        if (!state->ended && !state->running && state->wait == RoutineWait::PhysicsStep &&
            state->since < physicsSteps_)
            Resume(state);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::Compact() {
    if (passDepth_ > 0) return;
    std::erase_if(routines_, [](const auto& s) { return s->ended; });
}

std::size_t RoutineScheduler::Count() const {
    // During a pass the list may still hold ended states, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                  [](const auto& s) { return !s->ended; }));
}

std::size_t RoutineScheduler::CountOf(const Component& owner) const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& s) {
        return !s->ended && s->owner == &owner;
    }));
}

}  // namespace platform
