#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;
class Time;

enum class RoutineWait { None, Seconds, Frame, PhysicsStep, Routine, Ready };

// One started routine. Shared so that handles can tell when it has ended.
struct RoutineState {
    Routine::Handle frame;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    std::string name;
    RoutineWait wait = RoutineWait::None;
    double wakeAt = 0.0;               // game time, for Seconds
    std::uint64_t since = 0;           // frame or physics step at which the wait began
    std::weak_ptr<RoutineState> self;
    std::weak_ptr<RoutineState> awaiting;
    std::vector<std::weak_ptr<RoutineState>> waiters;
    bool running = false;
    bool stopRequested = false;
    bool ended = false;
};

// Resumes routines at the moments of the frame, in the order they were started.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::string_view name);  // first step runs now
    void Stop(const RoutineHandle& handle);           // no further step; the frame is freed
    void StopNamed(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    void ResumeFrameWaits();                          // next-frame, seconds and ended-routine waits
    void ResumePhysicsWaits();                        // next-physics-step waits; call after each step
    void NotePhysicsStep() { ++physicsSteps_; }
    std::size_t Count() const;                        // live routines, for tests and diagnostics
    std::size_t CountOf(const Component& owner) const;

    // Used by the awaiters.
    void BeginWait(RoutineState& state, RoutineWait wait, double seconds);
    bool BeginAwait(RoutineState& state, const std::shared_ptr<RoutineState>& other);  // false when ended
    RoutineHandle StartNested(RoutineState& parent, Routine routine);

private:
    void Resume(const std::shared_ptr<RoutineState>& state);
    void End(const std::shared_ptr<RoutineState>& state, bool resumeWaiters);
    void Compact();

    const Time& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::uint64_t physicsSteps_ = 0;
    int passDepth_ = 0;
};

}  // namespace platform
