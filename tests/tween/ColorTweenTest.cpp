/*
 * Runs the keyframe tweens for colours and image fill on scene objects and compares the values
 * they write with ones worked out from the frame length. Tests mostly build an object inactive,
 * add a target and tweens with their keys, and then activate it, since activation is what starts a
 * tween by default. Other tests start and stop tweens by hand, freeze game time inside a
 * zero-length segment, or check the registered fields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/data/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tween/ImageColorTween.h"
#include "tween/ImageFillTween.h"
#include "tween/SpriteColorTween.h"
#include "tween/TextColorTween.h"
#include "tween/TweenTestEngine.h"

namespace {

using platform::Rgba;
using tween_testing::kFrame;

// Alpha goes from 0 here to 1 in kRed, so with keys at 0 and 1 the tests can read a tween's
// normalised time straight from alpha.
const Rgba kClear(0, 0, 0, 0);
const Rgba kRed(1, 0, 0, 1);

class ColorTweenTest : public ::testing::Test, protected tween_testing::TweenTestEngine {
protected:
    // An inactive object with an image; the tween is added and the object switched on by the test.
    platform::SceneObject& NewImageObject() {
        platform::SceneObject& o = engine.CreateObject("ui");
        o.SetActive(false);
        image = &o.AddComponent<platform::Image>();
        return o;
    }
    // T comes from the tween alone; the type of keys follows from it, so the same helper takes
    // braced lists of colour keys and of number keys.
    template <class T>
    static T& WithKeys(T& tween, decltype(T::keys) keys, const float duration, const bool wrap = false) {
        tween.keys = std::move(keys);
        tween.duration = duration;
        tween.wrap = wrap;
        return tween;
    }

    platform::Image* image = nullptr;
};

TEST_F(ColorTweenTest, FillJumpsToTheFirstKeyRisesAndRestartsOrFallsWithWrap) {
    for (const bool wrap : {false, true}) {
        platform::SceneObject& o = NewImageObject();
        WithKeys(o.AddComponent<Tween::ImageFillTween>(), {{0, 0}, {1, 1}}, 2.0f, wrap);
        // A value that neither key holds: after one frame the fill must be 0.0625, counted from
        // the first key and not from 0.7.
        image->fillAmount = 0.7f;
        o.SetActive(true);
        RunFrames(1);
        EXPECT_FLOAT_EQ(image->fillAmount, kFrame / 2) << wrap;
        RunSeconds(1.0f);
        EXPECT_FLOAT_EQ(image->fillAmount, (1 + kFrame) / 2) << wrap;
        RunSeconds(1.0f);  // the segment's last frame: timer 2.125 > 2
        EXPECT_EQ(image->fillAmount, 1.0f) << wrap;
        RunSeconds(0.5f);
        // The overshoot of the finished segment is dropped: four frames give 0.5 / 2 = 0.25 from
        // the start, or 1 - 0.25 with wrap. Carrying the extra 0.125 s over would give 0.3125.
        EXPECT_FLOAT_EQ(image->fillAmount, wrap ? 0.75f : 0.25f) << wrap;
        // The frame after Destroy lets the object go before the next pass builds its own and
        // points image at it.
        engine.Destroy(o);
        RunFrames(1);
    }
}

TEST_F(ColorTweenTest, ANaNNormalisedTimeNeverReachesAColourOrAFill) {
    platform::SceneObject& o = NewImageObject();
    // Both keys share one nTime, so the segment has no length and a frame without game time
    // divides 0 by 0. The later key's value must come out.
    WithKeys(o.AddComponent<Tween::ImageColorTween>(), {{kClear, 0.5f}, {kRed, 0.5f}}, 1.0f);
    WithKeys(o.AddComponent<Tween::ImageFillTween>(), {{0.0f, 0.2f}, {0.5f, 0.2f}}, 3.0f);
    o.SetActive(true);
    RunFrames(2);
    engine.time().SetTimeScale(0.0f);  // what key A does: frames without game time
    RunFrames(2);
    EXPECT_EQ(image->color, kRed);
    EXPECT_EQ(image->fillAmount, 0.5f);
}

TEST_F(ColorTweenTest, StartTweenBesideARunningOneLeavesTheFirstDrivingUntilDeactivation) {
    platform::SceneObject& o = NewImageObject();
    auto& tween = WithKeys(o.AddComponent<Tween::ImageColorTween>(), {{kClear, 0}, {kRed, 1}}, 1.0f);
    o.SetActive(true);
    RunSeconds(0.5f);
    // The first tween stands at 0.5 here. After the next frame it would write 0.625, but the newer
    // one writes 0.125 over it.
    tween.StartTween();  // a second tweener from the first key, after its own one-frame delay
    RunFrames(1);
    EXPECT_FLOAT_EQ(image->color.a, kFrame);  // both move it; the newer writes last
    tween.StopTween();                        // stops the newest only
    RunFrames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f + 2 * kFrame);  // the first still drives it
    // Disabling the component does not reach the first tween either: it moves on from 0.75 to
    // 0.875 and ends with the object's deactivation.
    tween.SetEnabled(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(image->color.a, 0.5f + 3 * kFrame);
    o.SetActive(false);  // deactivation ends every routine of the object
    const Rgba frozen = image->color;
    o.SetActive(true);
    RunSeconds(1.0f);
    EXPECT_EQ(image->color, frozen);  // the component is disabled: nothing runs
}

TEST_F(ColorTweenTest, RunOnEnableClearedWaitsForStartTweenAndStopTweenBeforeAnyStartIsHarmless) {
    platform::SceneObject& o = NewImageObject();
    auto& tween = WithKeys(o.AddComponent<Tween::ImageColorTween>(), {{kClear, 0}, {kRed, 1}}, 1.0f);
    tween.runOnEnable = false;
    image->color = Rgba(0, 1, 0, 1);
    // Nothing has been started yet and the object is inactive; the call must neither fail nor
    // spoil the later StartTween.
    tween.StopTween();
    o.SetActive(true);
    RunSeconds(1.0f);
    EXPECT_EQ(image->color, Rgba(0, 1, 0, 1));
    tween.StartTween();
    RunFrames(5);
    EXPECT_FLOAT_EQ(image->color.a, 5 * kFrame);
}

TEST_F(ColorTweenTest, AMissingTargetHasNoEffectAndSpritesAndTextsAreTinted) {
    platform::SceneObject& o = engine.CreateObject("sprite");
    o.SetActive(false);
    WithKeys(o.AddComponent<Tween::ImageColorTween>(), {{kClear, 0}, {kRed, 1}}, 1.0f);  // no image here
    WithKeys(o.AddComponent<Tween::SpriteColorTween>(), {{kClear, 0}, {kRed, 1}}, 1.0f);
    WithKeys(o.AddComponent<Tween::TextColorTween>(), {{kRed, 0}, {kClear, 1}}, 2.0f);
    // The sprite and the text are added after their tweens, so a tween cannot settle its target at
    // the moment it is added. The image tween finds none and must not disturb the other two.
    const auto& sprite = o.AddComponent<platform::SpriteRenderer>();
    const auto& text = o.AddComponent<platform::Text>();
    o.SetActive(true);
    RunSeconds(0.625f);
    EXPECT_FLOAT_EQ(sprite.color.a, 0.625f);
    // With a duration of 2 s, 0.625 s is a normalised time of 0.3125, so alpha falls from 1 to
    // 0.6875.
    EXPECT_FLOAT_EQ(text.color.a, 1 - 0.625f / 2);
}

TEST(TweenRegistrationTest, EveryTweenComponentIsRegisteredWithItsFields) {
    const auto& registry = platform::ComponentRegistry::Instance();
    for (const char* name : {"ImageColorTween", "TextColorTween", "SpriteColorTween", "ImageFillTween",
                             "PositionTween", "RotationTween", "ScaleTween"}) {
        const platform::ComponentType* type = registry.Find(name);
        ASSERT_NE(type, nullptr) << name;
        for (const char* field : {"keys", "duration", "delay", "wrap"})
            EXPECT_NE(type->FindField(field), nullptr) << name << "." << field;
    }
    // Find is dereferenced unchecked from here on, because the loop above has already ended the
    // test if one of these types is missing.
    for (const char* name : {"ImageColorTween", "TextColorTween", "SpriteColorTween"})
        EXPECT_NE(registry.Find(name)->FindField("runOnEnable"), nullptr) << name;
    EXPECT_EQ(registry.Find("PositionTween")->FindField("runOnEnable"), nullptr);
    EXPECT_EQ(registry.Find("ImageFillTween")->FindField("keys")->typeName, "list of keyframe of number");
}

}  // namespace
