/*
 * Drives coroutines, delayed calls and real-time posts through an engine with a fixed frame
 * length, so each wait ends on a known frame. Host supplies the routines; they write frame numbers
 * to its log, and some hold a guard that shows when their frame is freed. The tests start them,
 * advance the engine and compare the log, then end them by stopping, deactivating or destroying,
 * from outside and from within a running step. The last tests cover the order, cancelling and time
 * scaling of calls that are not coroutines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {
namespace {

// Counts live instances, so a test can see a coroutine frame's locals being destroyed.
struct LiveCounter {
    explicit LiveCounter(int& n) : count(n) { ++count; }
    ~LiveCounter() { --count; }
    // A copy would lower the count when destroyed without ever having raised it.
    LiveCounter(const LiveCounter&) = delete;
    LiveCounter& operator=(const LiveCounter&) = delete;
    int& count;
};

class Host : public Component {
public:
    std::vector<std::string> log;
    int live = 0;

    // The guard lives in the coroutine frame, so live falls back when the body finishes and also
    // when the frame is destroyed during the wait.
    Routine Waits(const float seconds) {
        LiveCounter guard(live);
        log.push_back("begin");
        co_await WaitSeconds{seconds};
        log.push_back("after " + std::to_string(time().FrameCount()));
    }
    // Logs before it waits, so the first entry belongs to the frame in which the routine starts.
    // After the last entry it needs one more frame to finish.
    Routine Frames(const int n) {
        LiveCounter guard(live);
        for (int i = 0; i < n; ++i) {
            log.push_back("frame " + std::to_string(time().FrameCount()));
            co_await NextFrame{};
        }
    }
    // Waits before it logs, so starting it adds nothing to the log.
    Routine Steps(const int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextPhysicsStep{};
            log.push_back("step " + std::to_string(time().FrameCount()));
        }
    }
    // Awaits the child routine directly, without StartRoutine, and goes on once its body has
    // ended.
    Routine Parent() {
        log.push_back("parent begin");
        co_await Frames(2);
        log.push_back("parent end " + std::to_string(time().FrameCount()));
    }
};

// The fixed delta makes time advance by dt a frame, whatever the wall clock does.
Engine MakeEngine(const float dt) {
    EngineConfig config;
    config.fixedDelta = dt;
    return Engine(config);
}

TEST(Routine, FirstStepRunsInsideTheStartCall) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Waits(1.0f));
    EXPECT_EQ(host.log, std::vector<std::string>{"begin"});
}

TEST(Routine, SecondsCountScaledTimeAndAScaleOfZeroHaltsThem) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    engine.time().SetTimeScale(0.5f);
    host.StartRoutine(host.Waits(1.0f));  // 1 s of game time = 20 frames of 0.05 s
    // 19 frames of 0.05 s make 0.95 s, just short of the wait.
    engine.RunFrames(19);
    EXPECT_EQ(host.log.size(), 1u);
    engine.time().SetTimeScale(0.0f);
    engine.RunFrames(100);
    EXPECT_EQ(host.log.size(), 1u);
    engine.time().SetTimeScale(0.5f);
    engine.RunFrames(1);
    // Frames are still counted while time is halted: 19 + 100 + 1 = 120.
    EXPECT_EQ(host.log.back(), "after 120");
    EXPECT_EQ(host.live, 0);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    // Moves the frame count to 1, so the log shows that the first entry comes from the starting
    // frame and not from the next one.
    engine.Step();
    host.StartRoutine(host.Frames(3));
    engine.RunFrames(5);
    EXPECT_EQ(host.log, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(Routine, PhysicsStepWaitsResumeOncePerStepAndHaltAtScaleZero) {
    Engine engine = MakeEngine(0.05f);  // 0.05 s frames, 0.02 s steps: 2, 3, 2, 3 ... steps a frame
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    host.StartRoutine(host.Steps(10));
    engine.RunFrames(2);
    EXPECT_EQ(host.log, (std::vector<std::string>{"step 1", "step 1", "step 2", "step 2", "step 2"}));
    engine.time().SetTimeScale(0.0f);
    engine.RunFrames(10);
    EXPECT_EQ(host.log.size(), 5u);
}

TEST(Routine, WaitsForTheEndOfAnotherRoutine) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    engine.Step();
    host.StartRoutine(host.Parent());
    engine.RunFrames(4);
    // The child logs in frames 1 and 2 and ends in frame 3; the parent must resume in that same
    // frame, not one later.
    EXPECT_EQ(host.log, (std::vector<std::string>{"parent begin", "frame 1", "frame 2", "parent end 3"}));
}

TEST(Routine, StopDeactivateAndDestroyEndWithoutFurtherStepsAndFreeTheFrame) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Host&, const RoutineHandle&)> end;
    };
    // Different ways to end a routine. All but the last must free the coroutine frame during the
    // call itself; destroying the object takes effect at the end of the next step.
    const std::vector<Case> cases = {
        {"stop by handle", [](Engine&, Host& h, const RoutineHandle& r) { h.StopRoutine(r); }},
        {"stop by name", [](Engine&, Host& h, const RoutineHandle&) { h.StopRoutine("frames"); }},
        {"stop all", [](Engine&, Host& h, const RoutineHandle&) { h.StopAllRoutines(); }},
        {"deactivate", [](Engine&, Host& h, const RoutineHandle&) { h.gameObject().SetActive(false); }},
        {"deactivate parent",
         [](Engine&, Host& h, const RoutineHandle&) { h.transform().Parent()->gameObject().SetActive(false); }},
        {"destroy", [](Engine& e, Host& h, const RoutineHandle&) { e.Destroy(h.gameObject()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine = MakeEngine(0.1f);
        SceneObject& parent = engine.CreateObject("p");
        // The host sits under a parent so that one case can deactivate it through the hierarchy.
        Host& host = engine.CreateObject("h", &parent.transform()).AddComponent<Host>();
        // 100 frames is far more than the test runs, so the routine can't finish by itself and
        // hide a stop that failed.
        const RoutineHandle handle = host.StartRoutine(host.Frames(100), "frames");
        engine.RunFrames(2);
        const std::size_t steps = host.log.size();
        // Points into the host, so it may be read only while the host exists; the destroy case
        // doesn't touch it after its step.
        const int* live = &host.live;
        EXPECT_EQ(*live, 1);
        c.end(engine, host, handle);
        if (std::string(c.name) != "destroy") {
            EXPECT_EQ(*live, 0);
            engine.RunFrames(3);
            EXPECT_EQ(host.log.size(), steps);
        } else {
            engine.Step();  // destroyed at the end of this frame; this frame's step still ran
        }
        EXPECT_TRUE(handle.Done());
        EXPECT_EQ(engine.routines().Count(), 0u);
    }
}

TEST(Routine, ARoutineStartedWhileItsOwnerIsDestroyedEndsWithIt) {
    struct FadesOut : Host {
        // Both hooks run during teardown, when a new routine could slip in after the owner's
        // routines were already stopped.
        void OnDisable() override { StartRoutine(Frames(100)); }
        void OnDestroy() override { StartRoutine(Frames(100)); }
    };
    Engine engine = MakeEngine(0.1f);
    FadesOut& host = engine.CreateObject("h").AddComponent<FadesOut>();
    engine.Step();
    engine.Destroy(host.gameObject());
    engine.RunFrames(3);  // a routine outliving its owner would resume on a freed component
    EXPECT_EQ(engine.routines().Count(), 0u);
}

// Routines that stop themselves, or their owner's others, from inside a step; a waiter on a stopped routine.
TEST(Routine, StopsFromInsideAStepTakeEffectAtOnce) {
    struct Stopper : Host {
        RoutineHandle self, other;
        Routine StopsSelf() {
            LiveCounter guard(live);
            // This wait is needed: the first step runs inside StartRoutine, before its result has
            // been assigned to self, so stopping there would use an empty handle.
            co_await NextFrame{};
            log.push_back("self 1");
            // The body runs on after stopping itself; it is at the next co_await that it must end,
            // so "self 2" is never logged.
            StopRoutine(self);
            co_await NextFrame{};
            log.push_back("self 2");
        }
        Routine StopsAll() {
            LiveCounter guard(live);
            log.push_back("all 1");
            // Runs inside the StartRoutine call, so the routine being started must count among
            // those it stops.
            StopAllRoutines();
            co_await NextFrame{};
            log.push_back("all 2");
        }
        Routine AwaitsOther() {
            co_await other;
            log.push_back("waiter resumed");
        }
    };
    Engine engine = MakeEngine(0.1f);
    Stopper& s = engine.CreateObject("s").AddComponent<Stopper>();
    engine.Step();
    s.self = s.StartRoutine(s.StopsSelf());
    s.other = s.StartRoutine(s.Frames(100));
    const RoutineHandle waiter = s.StartRoutine(s.AwaitsOther());
    engine.RunFrames(2);
    EXPECT_TRUE(s.self.Done());
    // The other routine is still running, so its waiter must be waiting too.
    EXPECT_FALSE(waiter.Done());
    s.StartRoutine(s.StopsAll());
    engine.RunFrames(3);
    EXPECT_TRUE(s.other.Done());
    EXPECT_EQ(engine.routines().Count(), 0u);
    // The guards of StopsSelf, Frames and StopsAll are gone, so their coroutine frames were freed.
    EXPECT_EQ(s.live, 0);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "self 2"), 0);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "all 2"), 0);
}

TEST(Routine, StartedByRegisteredName) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    // The lambda is a factory that makes a fresh routine when the name is started; it is not a
    // coroutine itself.
    host.RegisterRoutine("wait", [&host] { return host.Waits(0.2f); });
    host.StartRoutine("wait");
    engine.RunFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "after 2"}));
}

TEST(DelayedCall, RunsAfterScaledSecondsUnlessCancelledOrDestroyed) {
    Engine engine = MakeEngine(0.1f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    Host& doomed = engine.CreateObject("d").AddComponent<Host>();
    int calls = 0;
    // The calls add 1, 10 and 100, so the sum tells which of them ran.
    host.Invoke([&] { ++calls; }, 0.5f, "a");
    host.Invoke([&] { calls += 10; }, 0.5f, "b");
    doomed.Invoke([&] { calls += 100; }, 0.5f);
    host.CancelInvoke("b");
    engine.Destroy(doomed.gameObject());
    // 0.4 s is short of the 0.5 s delay; one frame more reaches it.
    engine.RunFrames(4);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host.IsInvoking("a"));
    engine.RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host.IsInvoking());
}

TEST(DelayedCall, CallsDueInOneFrameRunInDueOrderAndCanCancelLaterOnes) {
    // One frame of 0.3 s makes all the delays below fall due together, so the order comes from
    // their due times and not from the frames.
    Engine engine = MakeEngine(0.3f);
    Host& host = engine.CreateObject("h").AddComponent<Host>();
    std::vector<std::string> order;
    host.Invoke([&] { order.push_back("0.25"); }, 0.25f);
    host.Invoke([&] { order.push_back("0.1 first"); }, 0.1f);
    // Cancels a call due at 0.2 s in the same frame. It must not run, even though its time has
    // come too.
    host.Invoke([&] { order.push_back("0.1 second"); host.CancelInvoke("late"); }, 0.1f);
    host.Invoke([&] { order.push_back("late"); }, 0.2f, "late");
    // Posts take milliseconds: 250 and 100 both fit in the 300 ms frame. They run after the
    // delayed calls, the earlier one first although it was posted last.
    engine.PostRealtime(250.0, [&] { order.push_back("post 250"); });
    engine.PostRealtime(100.0, [&] { order.push_back("post 100"); });
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"0.1 first", "0.1 second", "0.25", "post 100", "post 250"}));
}

TEST(RealtimePost, CountsUnscaledVirtualTimeWithAFixedDelta) {
    Engine engine = MakeEngine(0.1f);
    engine.time().SetTimeScale(0.0f);
    int calls = 0;
    engine.PostRealtime(1000.0, [&] { ++calls; });
    engine.RunFrames(9);
    EXPECT_EQ(calls, 0);
    // Two more frames give 1.1 s, past the 1000 ms delay however the tenths round, and the count
    // of 1 shows the post doesn't repeat.
    engine.RunFrames(2);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
