/*
 * Drives animators by hand-counted engine steps and checks the state they are in and how far it
 * has played. The controllers are built from JSON held in the test: a two-state page switched by a
 * bool, and a character switched by triggers. Parameters are set between steps and take effect in
 * the next one, which first picks a transition and then advances the time. The controller tests at
 * the end cover rejected JSON and transitions that wait for an exit time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

// The bool holds its value, so each direction needs its own condition: true leads to "On", false
// leads back to "Off".
constexpr const char* kPage = R"({
  "parameters": [{"name": "on", "type": "bool"}],
  "states": [{"name": "Off", "length": 0.5}, {"name": "On", "length": 0.5}],
  "default": "Off",
  "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "on", "is": true}]},
                  {"from": "On", "to": "Off", "conditions": [{"parameter": "on", "is": false}]}]})";

// These transitions have no "from", so they can be taken from whichever state is current. No
// default is named either, and the animator starts in the first state, "Idle".
constexpr const char* kCharacter = R"({
  "parameters": [{"name": "Run", "type": "trigger"}, {"name": "Idle", "type": "trigger"},
                 {"name": "Dance", "type": "trigger"}, {"name": "Fall", "type": "trigger"}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
             {"name": "Dance", "loop": true}, {"name": "Fall", "length": 1.2}],
  "transitions": [{"to": "Run", "conditions": [{"parameter": "Run"}]},
                  {"to": "Idle", "conditions": [{"parameter": "Idle"}]},
                  {"to": "Dance", "conditions": [{"parameter": "Dance"}]},
                  {"to": "Fall", "conditions": [{"parameter": "Fall"}]}]})";

class AnimatorTest : public ::testing::Test {
protected:
    // Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a
    // function that returns a reference. The engine's object owns the animator that is returned.
    Animator& Make(const char* json) {
        std::string error;
        auto c = std::make_shared<AnimatorController>(AnimatorController::FromJson(json, &error));
        EXPECT_EQ(error, "");
        Animator& a = engine.CreateObject("animated").AddComponent<Animator>();
        a.SetController(c);
        return a;
    }
    // Called while the fixture is still being built, to initialise the engine, so it must not read
    // the engine member. The 0.1 s step lets the tests count time in steps.
    EngineConfig Config() {
        EngineConfig c;
        c.fixedDelta = 0.1f;
        return c;
    }
    Engine engine{Config()};
};

TEST_F(AnimatorTest, PageStateFollowsBoolAndPlaysThrough) {
    Animator& a = Make(kPage);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Off");
    a.SetBool("on", true);
    engine.Step();  // enters "On" and plays 0.1 s of its 0.5 s
    AnimatorStateInfo info = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("On"));
    // Normalized time is seconds played over the state's length: 0.1 / 0.5 = 0.2. Four more steps
    // make it 0.5 / 0.5 = 1.
    EXPECT_NEAR(info.normalizedTime, 0.2f, 1e-5f);
    engine.RunFrames(4);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-5f);
    engine.Step();  // a non-looping state keeps counting past the end
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    a.SetBool("on", false);
    engine.Step();
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Off"));
}

TEST_F(AnimatorTest, TriggersLastOneEvaluation) {
    Animator& a = Make(kCharacter);
    a.SetTrigger("Idle");  // already idle: no transition takes it
    engine.Step();
    // The step clears a trigger even when no transition used it; otherwise it would wait and fire
    // after a later change of state.
    EXPECT_FALSE(a.IsTriggerSet("Idle"));
    a.SetTrigger("Run");
    engine.Step();
    engine.Step();  // the stale "Idle" must not pull the character back
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Run");
    a.SetTrigger("Run");  // repeated triggers leave a looping state running
    engine.Step();
    // Three steps have run since the first "Run" trigger, counting the one that entered the state.
    // Had the repeated trigger entered it again, this would read 0.1 / 0.6.
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f / 0.6f, 1e-5f);
    a.SetTrigger("Dance");
    engine.Step();
    // The history begins with the starting state and gains one entry per change, so the repeated
    // "Run" trigger adds nothing.
    EXPECT_EQ(a.History(), (std::vector<std::string>{"Idle", "Run", "Dance"}));
}

TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    Animator& a = Make(kCharacter);
    // Created after the animator is set up, so the count below covers just the two calls that
    // follow: an unknown name and a name of the wrong type.
    LogCapture log;
    a.SetTrigger("Jump");
    a.SetBool("Run", true);  // a trigger is not a bool
    engine.Step();
    EXPECT_EQ(log.Warnings().size(), 2u);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Idle");
    // An index with no state gives an info with an empty name rather than a failure.
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(1).name, "");
}

// The same parameters listed in another order: an animator moved onto this controller must read its
// conditions by the new controller's parameters, not where the old one kept them.
constexpr const char* kCharacterReordered = R"({
  "parameters": [{"name": "Fall", "type": "trigger"}, {"name": "Dance", "type": "trigger"},
                 {"name": "Idle", "type": "trigger"}, {"name": "Run", "type": "trigger"}],
  "states": [{"name": "Idle", "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
             {"name": "Dance", "loop": true}, {"name": "Fall", "length": 1.2}],
  "transitions": [{"to": "Run", "conditions": [{"parameter": "Run"}]},
                  {"to": "Idle", "conditions": [{"parameter": "Idle"}]},
                  {"to": "Dance", "conditions": [{"parameter": "Dance"}]},
                  {"to": "Fall", "conditions": [{"parameter": "Fall"}]}]})";

TEST_F(AnimatorTest, ANewControllersConditionsReadItsOwnParameters) {
    Animator& a = Make(kCharacter);
    a.SetTrigger("Run");
    engine.Step();
    ASSERT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Run");
    std::string error;
    // Counting from 0, "Dance" stands at 2 in the old list and at 1 in the new one, where 2 is
    // "Idle". Conditions resolved by the old positions would therefore read the wrong trigger.
    a.SetController(std::make_shared<AnimatorController>(AnimatorController::FromJson(kCharacterReordered, &error)));
    ASSERT_EQ(error, "");
    a.SetTrigger("Dance");
    engine.Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Dance");
    a.SetTrigger("Run");
    engine.Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Run");
}

TEST(AnimatorControllerTest, BadDataIsAnErrorNotACrash) {
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {"{", ""},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "unknown default state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})", "transition to unknown state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x"}]}]})",
         "condition on unknown parameter \"x\""},
        {R"({"parameters": [{"name": "x", "type": "float"}], "states": [{"name": "A"}]})",
         "unknown parameter type \"float\""},
    };
    for (const auto& c : cases) {
        std::string error;
        const AnimatorController controller = AnimatorController::FromJson(c.json, &error);
        // On an error the controller comes back without states, so a half-read one cannot be used
        // by mistake.
        EXPECT_TRUE(controller.states.empty()) << c.json;
        EXPECT_FALSE(error.empty()) << c.json;
        // The exact text is compared only for rows that give one; for the others any message will
        // do.
        if (*c.error) {
            EXPECT_EQ(error, c.error) << c.json;
        }
    }
}

// The exit time is counted in lengths of the state left, so 1.0 means the end of "Intro" at 0.3 s.
// Three steps reach that point, and as a step looks for transitions before it advances the time,
// the fourth one enters "Loop". The transition has no conditions, so time alone holds it back.
TEST(AnimatorControllerTest, ExitTimeHoldsATransitionBack) {
    EngineConfig config;
    config.fixedDelta = 0.1f;
    Engine engine(config);
    std::string error;
    auto c = std::make_shared<AnimatorController>(AnimatorController::FromJson(
        R"({"states": [{"name": "Intro", "length": 0.3}, {"name": "Loop", "loop": true}],
            "transitions": [{"from": "Intro", "to": "Loop", "exitTime": 1.0}]})",
        &error));
    ASSERT_EQ(error, "");
    Animator& a = engine.CreateObject("a").AddComponent<Animator>();
    a.SetController(c);
    engine.RunFrames(3);
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Intro");
    engine.Step();
    EXPECT_EQ(a.GetCurrentAnimatorStateInfo(0).name, "Loop");
}

}  // namespace
}  // namespace platform
