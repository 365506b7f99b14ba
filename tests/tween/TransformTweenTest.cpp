/*
 * Runs the position, rotation and scale tweens, which step through keyframes, and the animation
 * components, whose tweens the TweenRunner counts per object. Activating the object or enabling
 * the component starts them, so tests finish the setup first or switch off and on again to
 * restart. Expected values are worked out from whole frames of game time. The last test loads the
 * same components from scene files and checks the messages for malformed keyframes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/data/SceneAssets.h"
#include "platform/data/TestAssets.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenRunner.h"
#include "tween/PositionAnimation.h"
#include "tween/PositionTween.h"
#include "tween/RotationAnimation.h"
#include "tween/RotationTween.h"
#include "tween/ScaleAnimation.h"
#include "tween/ScaleTween.h"
#include "tween/TweenTestEngine.h"

namespace {

using platform::Vec3;
using tween_testing::kFrame;

class TransformTweenTest : public ::testing::Test, protected tween_testing::TweenTestEngine {
protected:
    // Tests that fill in an animation's fields themselves ask for an inactive object, so that the
    // fields are in place when activation starts it.
    platform::SceneObject& NewObject(const bool active = true) {
        platform::SceneObject& o = engine.CreateObject("o");
        o.SetActive(active);
        return o;
    }
    // Switches the object off while the tween is added and set up, so that activation finds the
    // keys, duration and wrap in place; a tween started before that would run with other values.
    template <class T>
    T& Add(platform::SceneObject& o, std::vector<Tween::Vec3Keyframe> keys, const float duration,
           const bool wrap = false) {
        o.SetActive(false);
        T& tween = o.AddComponent<T>();
        tween.keys = std::move(keys);
        tween.duration = duration;
        tween.wrap = wrap;
        o.SetActive(true);
        return tween;
    }
    // Shows whether repeated activations leave old tweens behind.
    int TweensOn(const platform::SceneObject& o) { return engine.Get<platform::TweenRunner>().CountOf(o); }
};

TEST_F(TransformTweenTest, PositionTweenJumpsToTheFirstKeyThenMovesAndRestartsWithoutWrap) {
    platform::SceneObject& o = NewObject();
    Add<Tween::PositionTween>(o, {{{0, 0, 0}, 0}, {{4, 0, 0}, 1}}, 2.0f);
    // Set after the tween was activated, yet y must be 0 after one frame: the tween writes the
    // whole first key and does not start from where the object stands.
    o.transform().SetLocalPosition({9, 9, 9});
    RunFrames(1);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 4 * kFrame / 2);
    EXPECT_EQ(o.transform().LocalPosition().y, 0.0f);
    RunSeconds(1.0f - kFrame);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 2.0f);
    // A segment ends when its timer passes the duration, not when it equals it, so 2 s take 17
    // frames: the 16th reaches 2.0 and the 17th, at 2.125, is clamped to the last key.
    RunSeconds(1.0f + kFrame);  // the segment's last frame overshoots and is clamped
    EXPECT_EQ(o.transform().LocalPosition().x, 4.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 4 * kFrame / 2);  // back at k0 and moving again
}

TEST_F(TransformTweenTest, ScaleTweenWithWrapGoesBackAndForth) {
    platform::SceneObject& o = NewObject();
    Add<Tween::ScaleTween>(o, {{{1, 1, 1}, 0}, {{3, 3, 3}, 1}}, 1.0f, true);
    // Nine frames finish the 1 s segment, the last one clamped to 3. Four frames on the way back
    // then give 3 - 2 * 0.5 = 2.
    RunSeconds(1.125f);
    EXPECT_EQ(o.transform().LocalScale(), (Vec3{3, 3, 3}));
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(o.transform().LocalScale().x, 2.0f);
}

TEST_F(TransformTweenTest, RotationTweenInterpolatesAnglesSoAFullTurnSpins) {
    platform::SceneObject& o = NewObject();
    // As rotations, 0 and 360 degrees are the same, so blending between them would not turn at
    // all. Blending the angles gives 180 after 1 s and 270 after 1.5 s.
    Add<Tween::RotationTween>(o, {{{0, 0, 0}, 0}, {{0, 0, 360}, 1}}, 2.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(o.transform().LocalEulerAngles().z, 180.0f, 1e-3f);
    RunSeconds(0.5f);
    EXPECT_NEAR(o.transform().LocalEulerAngles().z, 270.0f, 1e-3f);
    RunSeconds(0.625f);  // the turn ends where it started: no jump at the restart
    // The angle may read as 0 or as 360 here; the cosine is 1 for both.
    EXPECT_NEAR(std::cos(o.transform().LocalEulerAngles().z * 3.14159265f / 180.0f), 1.0f, 1e-4f);
}

TEST_F(TransformTweenTest, DisablingFreezesAndEnablingRestartsFromTheDelayAndTheFirstKey) {
    platform::SceneObject& o = NewObject();
    Tween::PositionTween& tween = Add<Tween::PositionTween>(o, {{{0, 0, 0}, 0}, {{8, 0, 0}, 1}}, 1.0f);
    // Add has already started the tween without this delay, so the component is switched off and
    // on to make it count.
    tween.delay = 0.5f;
    tween.SetEnabled(false);
    tween.SetEnabled(true);  // the delay counts from here
    RunSeconds(1.0f);        // the delay ends in the fourth frame, whose move already holds a frame
    // Eight frames have run. The fourth ends the delay and already moves, so five frames of
    // movement make 0.625 s and x is 5.
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 8 * 0.625f);
    tween.SetEnabled(false);
    RunSeconds(1.0f);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 5.0f);  // stays where the last move left it
    tween.SetEnabled(true);
    RunFrames(3);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 5.0f);  // waiting the delay again
    // The fourth frame again ends the delay and moves by one frame, to 1; carrying on from the old
    // place would give more than 5.
    RunFrames(1);
    EXPECT_FLOAT_EQ(o.transform().LocalPosition().x, 8 * kFrame);  // from the first key
}

TEST_F(TransformTweenTest, ANaNNormalisedTimeMovesToTheSegmentsEnd) {
    // Two keys at the same nTime: a zero-length segment. In a frame without game time (time scale 0,
    // key A) its normalised time is 0 / 0.
    platform::SceneObject& o = NewObject();
    Add<Tween::PositionTween>(o, {{{0, 0, 0}, 0.5f}, {{5, 1, 2}, 0.5f}}, 1.0f);
    RunFrames(3);
    // The tween gets three ordinary frames to start before time stops.
    engine.time().SetTimeScale(0.0f);
    RunFrames(3);
    const Vec3 p = o.transform().LocalPosition();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    // The three components differ, so the end key has to arrive on each axis.
    EXPECT_EQ(p, (Vec3{5, 1, 2}));
}

TEST_F(TransformTweenTest, EmptyKeysRunNothing) {
    platform::SceneObject& o = NewObject();
    o.transform().SetLocalPosition({1, 2, 3});
    Tween::PositionTween& tween = Add<Tween::PositionTween>(o, {}, 1.0f);
    RunFrames(3);
    // No tween was started for the empty list, so disabling has nothing to stop and must leave the
    // position alone.
    tween.SetEnabled(false);
    EXPECT_EQ(o.transform().LocalPosition(), (Vec3{1, 2, 3}));
}

TEST_F(TransformTweenTest, PositionAnimationBobsFromWhereItStands) {
    platform::SceneObject& o = NewObject(false);
    o.transform().SetLocalPosition({2, 0, 3});
    PositionAnimation& a = o.AddComponent<PositionAnimation>();
    // Makes moveTo an offset: the object moves between y 0 and y 1 and keeps its own x and z.
    a.addToCurrentPosition = true;
    a.moveTo = {0, 1, 0};
    a.duration = 1.0f;
    a.ease = platform::Ease::Linear;
    a.loopType = platform::LoopType::Yoyo;
    o.SetActive(true);
    // Both start outside the range of the movement, so the first sample replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        low = std::min(low, o.transform().LocalPosition().y);
        high = std::max(high, o.transform().LocalPosition().y);
        EXPECT_EQ(o.transform().LocalPosition().x, 2.0f);
        EXPECT_EQ(o.transform().LocalPosition().z, 3.0f);
    }
    // Exact comparison works because a leg of 1 s is eight whole frames, so samples land on both
    // ends; 40 frames cover five legs.
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 1.0f);
    EXPECT_EQ(a.startPosition, (Vec3{2, 0, 3}));
    EXPECT_EQ(a.moveTo, (Vec3{0, 1, 0}));  // the offset is kept, not replaced by the target
}

TEST_F(TransformTweenTest, ResetReturnsAtOnceAndEnablesDoNotPileUpTweens) {
    platform::SceneObject& o = NewObject(false);
    ScaleAnimation& s = o.AddComponent<ScaleAnimation>();
    s.scaleTo = {2, 2, 2};
    s.duration = 1.0f;
    // Set on the scale alone, so one deactivation shows both behaviours: the scale goes back and
    // the position stays.
    s.reset = true;
    PositionAnimation& p = o.AddComponent<PositionAnimation>();
    p.moveTo = {0, 5, 0};
    p.duration = 1.0f;
    o.SetActive(true);
    RunSeconds(0.5f);
    EXPECT_GT(o.transform().LocalScale().x, 1.0f);
    o.SetActive(false);
    // Read before another frame runs: deactivation itself must restore the scale.
    EXPECT_EQ(o.transform().LocalScale(), Vec3::One());
    const float y = o.transform().LocalPosition().y;
    // No frame runs between the switches, so y must come through unchanged, and a tween left
    // behind by one of the three rounds would show in the count.
    for (int i = 0; i < 3; ++i) {
        o.SetActive(true);
        o.SetActive(false);
    }
    EXPECT_EQ(TweensOn(o), 0);
    RunSeconds(0.5f);
    EXPECT_EQ(o.transform().LocalPosition().y, y);  // without reset it stays where it was
    o.SetActive(true);
    // One tween for each of the two components, however many times the object was switched on
    // before.
    EXPECT_EQ(TweensOn(o), 2);
}

TEST_F(TransformTweenTest, RotationAnimationRunsOnceAndAReachedTargetDoesNotTurn) {
    platform::SceneObject& o = NewObject(false);
    o.transform().SetEulerAngles({0, 90, 0});
    RotationAnimation& r = o.AddComponent<RotationAnimation>();
    // The object already stands at the target, so a turn the long way round would show in one of
    // the samples.
    r.rotateTo = {0, 90, 0};
    r.duration = 1.0f;
    r.loopsCount = -1;
    o.SetActive(true);
    // Twelve frames are 1.5 s, so the samples also cover what happens after the duration of 1 s
    // has passed.
    for (int i = 0; i < 12; ++i) {
        RunFrames(1);
        EXPECT_NEAR(o.transform().EulerAngles().y, 90.0f, 1e-3f);
    }
    o.SetActive(false);
    o.SetActive(true);
    RunFrames(1);
    // Switching off and on must replace the tween and not add a second one.
    EXPECT_EQ(TweensOn(o), 1);
}

TEST_F(TransformTweenTest, SceneFilesSetTheFields) {
    platform::testing::TestAssets assets;
    // The animations do not share a name for the number of loops: PositionAnimation takes "loops"
    // and RotationAnimation "loopsCount".
    assets.Write("scenes/A.json", R"({"objects": [
      {"name": "Fan", "components": [{"component": "RotationTween", "duration": 2, "delay": 0.5, "wrap": true,
         "keys": [{"value": [0, 0, 0], "nTime": 0}, {"value": [0, 0, 360], "nTime": 1}]},
        {"component": "PositionAnimation", "addToCurrentPosition": true, "moveTo": [0, 1, 0], "duration": 1,
         "loops": -1, "ease": "InOutSine", "loopType": "Yoyo", "reset": true},
        {"component": "RotationAnimation", "rotateTo": [0, 180, 0], "loopsCount": 2, "ease": "Linear"},
        {"component": "ScaleAnimation", "scaleTo": [2, 2, 2], "loopType": "Restart"}]}]})");
    auto& scenes = engine.Get<platform::SceneManager>();
    ASSERT_EQ(scenes.OpenAssets(assets.Folder()), "");
    ASSERT_EQ(scenes.LoadSceneNow(0), "");
    platform::SceneObject* fan = engine.RootObjects().at(0);
    const auto* tween = fan->GetComponent<Tween::RotationTween>();
    ASSERT_NE(tween, nullptr);
    // Asserted before keys[1] is read, because a shorter list would make that access undefined.
    ASSERT_EQ(tween->keys.size(), 2u);
    EXPECT_EQ(tween->keys[1].value, (Vec3{0, 0, 360}));
    EXPECT_EQ(tween->keys[1].nTime, 1.0f);
    EXPECT_TRUE(tween->wrap);
    EXPECT_EQ(fan->GetComponent<PositionAnimation>()->ease, platform::Ease::InOutSine);
    EXPECT_EQ(fan->GetComponent<RotationAnimation>()->loopsCount, 2);

    // One malformed keys list with a part of the message it must cause. The reason starts with the
    // path to the faulty place, such as /keys/0/nTime, so a message that points elsewhere fails.
    struct Bad {
        const char* keys;
        const char* reason;
    };
    // The cases are an nTime of 1.5, outside 0 to 1; a keyframe without a value; a value of two
    // numbers where three are needed; an unknown member "time"; and a keyframe given as a bare
    // array.
    for (const Bad& bad :
         {Bad{R"([{"value": [0, 0, 0], "nTime": 1.5}])", "/keys/0/nTime: expected a number from 0 to 1"},
          Bad{R"([{"nTime": 0}])", "/keys/0: the keyframe has no \"value\""},
          Bad{R"([{"value": [0, 0], "nTime": 0}])", "/keys/0/value"},
          Bad{R"([{"value": [0, 0, 0], "time": 0}])", "/keys/0/time: a keyframe holds only"},
          Bad{R"([[0, 0, 0]])", "/keys/0: expected a keyframe"}}) {
        // B.json is overwritten on each pass and loaded as scene 1. It was not there when the
        // folder was opened, so the loader must read it afresh.
        assets.Write("scenes/B.json", std::string(R"({"objects": [{"name": "X", "components": [)") +
                                          R"({"component": "ScaleTween", "keys": )" + bad.keys + "}]}]}");
        const std::string error = scenes.LoadSceneNow(1);
        // Searches for the reason inside the error, since the message may hold more around it.
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}

}  // namespace
