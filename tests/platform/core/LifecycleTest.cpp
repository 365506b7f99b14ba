/*
 * Runs short scenarios against an Engine and compares the complete sequence of component hook
 * calls with a written list. A scenario is a LifecycleCase: its act builds and changes objects,
 * and the components it adds append to one shared log, where the scenario also pushes markers such
 * as "--" to separate phases. Since the whole vector is compared, an extra, missing or reordered
 * call fails the case. A separate test at the end checks which hooks a component type is found to
 * override.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/Prefab.h"

namespace platform {
namespace {

// Records every hook call as "name:Hook" into a shared log.
class Recorder : public Component {
public:
    // The log is held by reference, so it must outlive the component and the calls it gets while
    // the engine is torn down.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    // The owner's name goes in front so that one log can interleave several objects, as in
    // "b:OnDisable", "c:OnDisable".
    void Note(const char* hook) { log_.push_back(gameObject().Name() + ":" + hook); }
    std::vector<std::string>& log_;
};

// Destroys another object from its own OnDestroy, as a piece takes its linked parts with it.
class TakesAlong : public Component {
public:
    Ref<SceneObject> other;
    void OnDestroy() override {
        // Runs while the engine is already destroying this object, so the request arrives in the
        // middle of that work.
        if (other) engine().Destroy(*other);
    }
};

// Leaves its parent in its own Awake, as a run-long singleton does to survive scene loads.
class LeavesParentInAwake : public Component {
public:
    explicit LeavesParentInAwake(std::vector<std::string>& log) : log_(log) {}
    void Awake() override {
        log_.push_back("awake begins");
        // The two log lines around this call show whether OnEnable slips in while Awake is still
        // on the stack.
        transform().SetParent(nullptr);
        log_.push_back("awake ends");
    }
    void OnEnable() override { log_.push_back("OnEnable"); }

private:
    std::vector<std::string>& log_;
};

// Adds to its own object and under it while being destroyed.
class AddsOnDestroy : public Component {
public:
    explicit AddsOnDestroy(std::vector<std::string>& log) : log_(log) {}
    void OnDestroy() override {
        // Both new Recorders get Awake and OnEnable inside these calls, although their object is
        // already being destroyed. The child is added first, so "late" is logged before "x".
        engine().CreateObject("late", &transform()).AddComponent<Recorder>(log_);
        gameObject().AddComponent<Recorder>(log_);
    }

private:
    std::vector<std::string>& log_;
};

struct LifecycleCase {
    // Also used as the test's name suffix, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Gets a new engine and an empty log, and decides itself when frames run.
    std::function<void(Engine&, std::vector<std::string>&)> act;
    // The whole log at the moment act returns; calls from the engine's teardown come later and
    // don't belong here.
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case name in messages instead
// of the raw bytes.
void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, CallsHooksInOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    EngineConfig config;
    // As long as the 0.02 s physics step, so one Step gives one FixedUpdate per object, which the
    // expected lists count on.
    config.fixedDelta = 0.02f;
    Engine engine(config);
    GetParam().act(engine, log);
    EXPECT_EQ(log, GetParam().expected);
}

// Builds the roots a and b, with c under b. Construct holds the hooks back until the callback is
// done, so they then run parent before child: a, b, c.
void BuildAB(Engine& e, std::vector<std::string>& log) {
    e.Construct([&] {
        e.CreateObject("a").AddComponent<Recorder>(log);
        SceneObject& b = e.CreateObject("b");
        b.AddComponent<Recorder>(log);
        e.CreateObject("c", &b.transform()).AddComponent<Recorder>(log);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    ::testing::Values(
        LifecycleCase{"scene_objects_awake_after_the_whole_tree_then_start_then_frame",
                      [](Engine& e, auto& log) {
                          BuildAB(e, log);
                          log.push_back("--");
                          e.Step();
                      },
                      {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable", "--",
                       "a:Start", "b:Start", "c:Start", "a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate",
                       "a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate"}},
        LifecycleCase{"instantiated_during_update_starts_next_frame",
                      [](Engine& e, auto& log) {
                          struct Spawner : Component {
                              // A pointer, because the component is created without arguments and
                              // gets its log after AddComponent returns, before the first Step.
                              std::vector<std::string>* log;
                              bool done = false;
                              void Update() override {
                                  // Without this the second Step would spawn another "n" and add
                                  // its calls to the log.
                                  if (done) return;
                                  done = true;
                                  const CodePrefab prefab("n", [this](SceneObject& root) {
                                      root.AddComponent<Recorder>(*log);
                                  });
                                  engine().Instantiate(prefab, Vec3{1, 2, 3}, Quat::Identity());
                                  // Logged after Instantiate returns; "n:Awake" and "n:OnEnable"
                                  // stand before it, so they ran inside that call. Start waits for
                                  // the next frame.
                                  log->push_back("spawned");
                              }
                          };
                          e.CreateObject("s").AddComponent<Spawner>().log = &log;
                          e.Step();
                          log.push_back("--");
                          e.Step();
                      },
                      {"n:Awake", "n:OnEnable", "spawned", "--", "n:Start", "n:FixedUpdate", "n:Update",
                       "n:LateUpdate"}},
        LifecycleCase{"deactivate_and_activate_a_parent",
                      [](Engine& e, auto& log) {
                          BuildAB(e, log);
                          e.Step();
                          // Drops the creation calls and the first frame, so the expected list
                          // begins with the deactivation.
                          log.clear();
                          SceneObject* b = e.FindObject("b");
                          // The OnDisable calls come at once, for b and then its child c, and the
                          // next frame reaches a alone.
                          b->SetActive(false);
                          e.Step();
                          log.push_back("--");
                          // Coming back gives OnEnable without a second Awake.
                          b->SetActive(true);
                      },
                      {"b:OnDisable", "c:OnDisable", "a:FixedUpdate", "a:Update", "a:LateUpdate", "--",
                       "b:OnEnable", "c:OnEnable"}},
        LifecycleCase{"inactive_object_awakes_on_first_activation",
                      [](Engine& e, auto& log) {
                          SceneObject* o = nullptr;
                          e.Construct([&] {
                              o = &e.CreateObject("x");
                              // Switched off inside Construct, before any hook is due, so the
                              // first Step logs nothing at all.
                              o->SetActive(false);
                              o->AddComponent<Recorder>(log);
                          });
                          e.Step();
                          log.push_back("--");
                          o->SetActive(true);
                          e.Step();
                      },
                      {"--", "x:Awake", "x:OnEnable", "x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}},
        LifecycleCase{"destroy_is_deferred_to_the_end_of_the_frame_and_takes_children",
                      [](Engine& e, auto& log) {
                          BuildAB(e, log);
                          e.Step();
                          log.clear();
                          // Only marks b: "marked" is logged first, and b and c still get their
                          // full frame. After the last LateUpdate both get OnDisable, then both
                          // get OnDestroy.
                          e.Destroy(*e.FindObject("b"));
                          log.push_back("marked");
                          e.Step();
                          log.push_back("--");
                          e.Step();
                      },
                      {"marked", "a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "a:Update", "b:Update",
                       "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "b:OnDisable", "c:OnDisable",
                       "b:OnDestroy", "c:OnDestroy", "--", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
        LifecycleCase{"disabled_component_gets_awake_but_no_enable",
                      [](Engine& e, auto& log) {
                          e.Construct([&] { e.CreateObject("d").AddComponent<Recorder>(log).SetEnabled(false); });
                          e.Step();
                          log.push_back("--");
                          // OnEnable runs inside this call, while Start waits for the Step below.
                          // Awake already came at creation, despite the disabled state.
                          e.FindObject("d")->GetComponent<Recorder>()->SetEnabled(true);
                          e.Step();
                      },
                      {"d:Awake", "--", "d:OnEnable", "d:Start", "d:FixedUpdate", "d:Update", "d:LateUpdate"}},
        LifecycleCase{"an_object_destroyed_from_on_destroy_gets_its_own_calls_and_leaves",
                      [](Engine& e, auto& log) {
                          BuildAB(e, log);
                          SceneObject& a = *e.FindObject("a");
                          // Added after a's Recorder, so "a:OnDestroy" is logged before b is asked
                          // to go. The calls of b and c then follow in the same frame, and the
                          // Step after "--" logs nothing.
                          a.AddComponent<TakesAlong>().other = e.FindObject("b");
                          e.Step();
                          log.clear();
                          e.Destroy(a);
                          e.Step();
                          log.push_back("--");
                          e.Step();
                      },
                      {"a:FixedUpdate", "b:FixedUpdate", "c:FixedUpdate", "a:Update", "b:Update", "c:Update",
                       "a:LateUpdate", "b:LateUpdate", "c:LateUpdate", "a:OnDisable", "a:OnDestroy",
                       "b:OnDisable", "c:OnDisable", "b:OnDestroy", "c:OnDestroy", "--"}},
        LifecycleCase{"enable_waits_for_the_end_of_an_awake_that_reparents",
                      [](Engine& e, auto& log) {
                          SceneObject& parent = e.CreateObject("p");
                          // Made outside Construct, so the hooks run during AddComponent and the
                          // case needs no Step.
                          e.CreateObject("x", &parent.transform()).AddComponent<LeavesParentInAwake>(log);
                      },
                      {"awake begins", "awake ends", "OnEnable"}},
        LifecycleCase{"what_on_destroy_adds_to_a_dying_object_dies_with_it",
                      [](Engine& e, auto& log) {
                          SceneObject& x = e.CreateObject("x");
                          x.AddComponent<AddsOnDestroy>(log);
                          e.Step();
                          e.Destroy(x);
                          e.Step();
                          log.push_back("--");
                          e.Step();
                          // Zero shows that x and the child added during its destruction have both
                          // left the engine.
                          log.push_back(std::to_string(e.Objects().size()));
                      },
                      {"late:Awake", "late:OnEnable", "x:Awake", "x:OnEnable", "x:OnDisable", "x:OnDestroy",
                       "late:OnDisable", "late:OnDestroy", "--", "0"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(HookDetection, OnlyOverriddenHooksAreCalled) {
    struct Passive : Component {};
    struct Updating : Component {
    private:
        // Private on purpose: an override must be found whatever its access.
        void Update() override {}
    };
    EXPECT_EQ(Component::HooksOf<Passive>(), 0u);
    // Compares the whole mask, so a bit set for a hook that isn't overridden fails too.
    EXPECT_EQ(Component::HooksOf<Updating>(), static_cast<std::uint32_t>(Component::kUpdate));
}

}  // namespace
}  // namespace platform
