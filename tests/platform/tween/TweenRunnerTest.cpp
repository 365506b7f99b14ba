/*
 * Tests tweens end to end: a Tween function registers a change on a target, the engine's frames
 * advance it, and the runner writes values and calls completions. The fixture builds an engine
 * with the default services and a fixed frame of an eighth of a second, so tests can ask for the
 * state at an exact moment. Tweens belong to the target they were started with, which is how they
 * are killed, counted and dropped when it is destroyed. Handles may outlive their tween.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace platform {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary: frame sums stay exact

class TweenTest : public ::testing::Test {
protected:
    // Config is static because it runs before engine_ exists. The services have to be added before
    // a test asks for the TweenRunner.
    TweenTest() : engine_(Config()) { AddDefaultServices(engine_); }
    static EngineConfig Config() {
        EngineConfig c;
        c.fixedDelta = kFrame;
        return c;
    }
    // Converts seconds to whole frames: 0.5 becomes 4. Times that are no multiple of 0.125 are
    // rounded to the nearest frame, so a test should avoid them.
    void RunSeconds(const float seconds) {
        engine_.RunFrames(static_cast<std::uint64_t>(std::lround(seconds / kFrame)));
    }
    Transform& NewObject(const char* name = "o") { return engine_.CreateObject(name).transform(); }
    TweenRunner& Runner() { return engine_.Get<TweenRunner>(); }

    Engine engine_;
};

TEST_F(TweenTest, MovesLinearlyInScaledTimeAndCompletesOnceAtTheExactEnd) {
    Transform& t = NewObject();
    t.SetPosition({1, 2, 3});
    int completions = 0;
    TweenHandle h = TweenPosition(t, {9, 2, 3}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(t.Position().x, 5.0f);
    EXPECT_TRUE(h.IsActive());
    RunSeconds(0.5f);
    // Exact equality: the last frame must write the target value itself, not an interpolation
    // close to it.
    EXPECT_EQ(t.Position(), (Vec3{9, 2, 3}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(h.IsActive());
    // Runs on past the end to show that the completion is not repeated and the runner has let go
    // of the tween.
    RunSeconds(0.5f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Runner().ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleHalvesAndZeroHolds) {
    Transform& t = NewObject();
    TweenLocalPosition(t, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    engine_.time().SetTimeScale(0.0f);
    RunSeconds(3.0f);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    engine_.time().SetTimeScale(0.5f);
    // One second at half speed is half a second of tween time, so x is 4 of 8. The 3 seconds at
    // scale 0 added nothing, and the last half second at full speed finishes it.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 4.0f);
    engine_.time().SetTimeScale(1.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(t.LocalPosition().x, 8.0f);
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    float at;         // seconds since start, duration 1, linear, from 0 to 10
    float expected;   // x at that time
    bool active;      // still running then
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, RunsEachPassByItsLoopType) {
    const LoopCase& c = GetParam();
    Transform& t = NewObject();
    TweenHandle h = TweenLocalPosition(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    RunSeconds(c.at);
    EXPECT_NEAR(t.LocalPosition().x, c.expected, 1e-5f);
    EXPECT_EQ(h.IsActive(), c.active);
}

// At 1.25 s a pass is a quarter done: Restart gives 2.5, Yoyo runs back from 10 to 7.5, and
// Incremental adds to the first pass for 12.5. Three incremental passes end at 30. At 9.25 s the
// endless Yoyo is in its tenth pass, which runs backwards, hence 7.5 again.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenLoopTest,
    ::testing::Values(LoopCase{"restart_second_pass", LoopType::Restart, 3, 1.25f, 2.5f, true},
                      LoopCase{"restart_done", LoopType::Restart, 3, 3.5f, 10.0f, false},
                      LoopCase{"yoyo_back_pass", LoopType::Yoyo, 3, 1.25f, 7.5f, true},
                      LoopCase{"yoyo_odd_count_ends_at_end", LoopType::Yoyo, 3, 3.5f, 10.0f, false},
                      LoopCase{"yoyo_even_count_ends_at_start", LoopType::Yoyo, 2, 2.5f, 0.0f, false},
                      LoopCase{"incremental_continues", LoopType::Incremental, 3, 1.25f, 12.5f, true},
                      LoopCase{"incremental_done", LoopType::Incremental, 3, 4.0f, 30.0f, false},
                      LoopCase{"zero_loops_is_one_pass", LoopType::Restart, 0, 1.5f, 10.0f, false},
                      LoopCase{"endless_restart", LoopType::Restart, -1, 10.25f, 2.5f, true},
                      LoopCase{"endless_yoyo", LoopType::Yoyo, -1, 9.25f, 7.5f, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenTest, DelayWaitsThenReadsTheStartValue) {
    Transform& t = NewObject();
    TweenHandle h = TweenLocalPosition(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    RunSeconds(0.25f);
    EXPECT_FALSE(h.IsPlaying());
    t.SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts from here
    // Reaches the end of the delay exactly: the tween has its start value but has made no progress
    // yet.
    RunSeconds(0.25f);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    RunSeconds(0.5f);
    // Halfway from the new start 2 to 10. A start read at creation would have given 5.
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 6.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(t.LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    int completions = 0;
    TweenLocalPosition(a, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    TweenLocalScaleZ(a, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    // Adds 100 rather than 1, so that the total tells whose completion ran.
    TweenLocalPosition(b, {8, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completions += 100; });
    RunSeconds(0.5f);

    // Counts both the position and the scale tween, as they share the target.
    EXPECT_EQ(KillTweens(a), 2);
    EXPECT_EQ(KillTweens(a, true), 0);  // nothing left to kill
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 4.0f);
    EXPECT_EQ(completions, 0);

    EXPECT_EQ(KillTweens(b, true), 1);
    EXPECT_EQ(b.LocalPosition().x, 8.0f);
    EXPECT_EQ(completions, 100);
    // Time goes on to show that killed tweens neither move their target nor complete later.
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 4.0f);
    EXPECT_EQ(completions, 100);
}

TEST_F(TweenTest, KillCompleteOfAnEndlessOrDelayedTweenEndsItsCurrentPass) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    b.SetLocalPosition({1, 0, 0});
    TweenLocalPosition(a, {10, 0, 0}, 1.0f).SetLoops(-1, LoopType::Incremental);
    TweenLocalPosition(b, {5, 0, 0}, 1.0f).SetDelay(10.0f);
    // Tween a is now in its second pass, from 10 to 20, so completing it gives 20 although it has
    // no final end. Tween b is still waiting and has to jump straight to 5.
    RunSeconds(1.5f);
    KillTweens(a, true);
    KillTweens(b, true);
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 20.0f);
    EXPECT_EQ(b.LocalPosition().x, 5.0f);
}

TEST_F(TweenTest, HandleKillAndSettersAfterTheEndAreHarmless) {
    Transform& t = NewObject();
    int completions = 0;
    TweenHandle h = TweenLocalScale(t, {2, 2, 2}, 1.0f).OnComplete([&] { ++completions; });
    // Killed before a single frame has run: completing still writes the end value and calls the
    // completion at once.
    h.Kill(true);
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(completions, 1);
    // Each setter must return a usable handle even though the tween has ended, and the newly given
    // completion must not be called.
    h.SetEase(Ease::InBack).SetLoops(3).SetDelay(1).OnComplete([&] { ++completions; }).Kill(true);
    RunSeconds(1.0f);
    EXPECT_EQ(completions, 1);
    // A handle that never had a tween takes the same calls.
    TweenHandle none;
    none.SetEase(Ease::Linear).Kill(true);
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
    SceneObject& o = engine_.CreateObject("doomed");
    Image& image = engine_.CreateObject("ui").AddComponent<Image>();
    int completions = 0;
    TweenPosition(o.transform(), {5, 5, 5}, 1.0f).OnComplete([&] { ++completions; });
    TweenAlpha(image, 0.0f, 1.0f).OnComplete([&] { ++completions; });
    RunSeconds(0.25f);
    engine_.Destroy(o);
    // Destroys just the component; its object lives on, so the alpha tween has to watch the
    // component itself.
    engine_.Destroy(image);
    RunSeconds(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Runner().ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTweenAndKillOthers) {
    Transform& t = NewObject();
    Transform& other = NewObject("other");
    bool fellDown = false;
    // Lasts 10 seconds, so a count of 0 below can come only from the kill.
    TweenLocalPosition(other, {100, 0, 0}, 10.0f);
    // The completion runs while the runner is advancing its tweens, so starting and killing tweens
    // must be possible in the middle of that pass.
    TweenPosition(t, {0, 2, 0}, 0.5f).OnComplete([&] {
        KillTweens(other);
        TweenPositionY(t, -3.0f, 0.5f).OnComplete([&] { fellDown = true; });
    });
    RunSeconds(0.5f);
    EXPECT_EQ(t.Position().y, 2.0f);
    EXPECT_EQ(Runner().CountOf(other.gameObject()), 0);
    EXPECT_EQ(Runner().CountOf(t.gameObject()), 1);
    // Three frames of the four that the chained half second needs.
    RunSeconds(0.375f);  // the chained tween advances from the next frame on, a whole frame at a time
    EXPECT_FALSE(fellDown);
    RunSeconds(kFrame);
    EXPECT_TRUE(fellDown);
    EXPECT_EQ(t.Position(), (Vec3{0, -3, 0}));
}

TEST_F(TweenTest, RotationTurnsTheShortWayOrAsGiven) {
    Transform& a = NewObject("a");
    Transform& b = NewObject("b");
    a.SetEulerAngles({0, 350, 0});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so halfway it faces 0; the
    // long way would pass 180.
    TweenRotation(a, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // Start and end are the same orientation, so a short-way turn would not move at all. Beyond360
    // makes the full turn and stands at 180 halfway.
    TweenLocalRotation(b, {0, 0, 360}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    RunSeconds(0.5f);
    EXPECT_LT(Angle(a.Rotation(), Quat::Euler({0, 0, 0})), 1e-2f);
    EXPECT_LT(Angle(b.LocalRotation(), Quat::Euler({0, 0, 180})), 1e-2f);
    RunSeconds(0.5f);
    EXPECT_LT(Angle(a.Rotation(), Quat::Euler({0, 10, 0})), 1e-3f);
    EXPECT_LT(Angle(b.LocalRotation(), Quat::Identity()), 1e-3f);
}

TEST_F(TweenTest, AxisTweensKeepTheOtherAxes) {
    Transform& t = NewObject();
    t.SetPosition({1, 4, 7});
    t.SetLocalScale({2, 3, 4});
    TweenPositionY(t, 0.0f, 1.0f);
    TweenLocalScaleZ(t, 0.0f, 1.0f);
    RunSeconds(0.5f);
    // Exact equality, since an axis tween must leave the other components as they were.
    EXPECT_EQ(t.Position().x, 1.0f);
    EXPECT_EQ(t.Position().z, 7.0f);
    EXPECT_EQ(t.LocalScale().x, 2.0f);
    EXPECT_EQ(t.LocalScale().y, 3.0f);
    RunSeconds(0.5f);
    EXPECT_EQ(t.Position(), (Vec3{1, 0, 7}));
    EXPECT_EQ(t.LocalScale(), (Vec3{2, 3, 0}));
}

TEST_F(TweenTest, AlphaAndFloatPropertyTweensAreKeyedByTheirComponent) {
    Image& image = engine_.CreateObject("ui").AddComponent<Image>();
    image.color = {0.2f, 0.4f, 0.6f, 0.0f};
    float lifetime = 20.0f;
    TweenAlpha(image, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Lasts 0.6 s, so after 0.5 s it is still running and counts in the kill below.
    TweenFloat(image, [&] { return lifetime; }, [&](const float v) { lifetime = v; }, 0.0f, 0.6f)
        .SetEase(Ease::InOutSine);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_EQ(image.color.r, 0.2f);
    EXPECT_EQ(KillTweens(image.gameObject()), 0);  // keyed by the component, not its object
    // Completing both jumps alpha from 0.5 to 1 and sends the end value 0 through the setter into
    // lifetime.
    EXPECT_EQ(KillTweens(image, true), 2);
    EXPECT_EQ(image.color.a, 1.0f);
    EXPECT_EQ(lifetime, 0.0f);
}

}  // namespace
}  // namespace platform
