/*
 * Drives the debug overlay by hand against an engine, first through Show and Hide, then with the
 * F3 key from scripted input. The presence of a FramrateCounter in the scene is the sign that the
 * overlay is up. Frames are run between the steps, because the counter's text and its removal are
 * checked only after frames have passed.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/FramrateCounter.h"

namespace {

// The overlay from the real assets: shown, it counts frames and holds the game to 10 fps, across a
// scene load; hidden, the game has its own pace back. F3 toggles it between frames.
TEST(DebugOverlayTest, ShowsTheFrameCounterAcrossLoadsAndHidingGivesThePaceBack) {
    platform::Engine engine;
    auto& scenes = engine.Get<platform::SceneManager>();
    ASSERT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
    ASSERT_EQ(scenes.LoadSceneNow(0), "");
    app::DebugOverlay overlay(engine);
    EXPECT_EQ(engine.FindObjectOfType<FramrateCounter>(), nullptr);  // never part of a scene
    ASSERT_TRUE(overlay.Show()) << overlay.Error();
    engine.RunFrames(20);
    const FramrateCounter* counter = engine.FindObjectOfType<FramrateCounter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(engine.time().TargetFrameRate(), FramrateCounter::kTargetFrameRate);
    // The text reads 60.00 although the cap is 10, as RunFrames steps the frames without holding
    // them to the cap.
    EXPECT_EQ(counter->text.Get()->text, "60.00");
    scenes.LoadScene(1);
    engine.RunFrames(2);
    EXPECT_NE(engine.FindObjectOfType<FramrateCounter>(), nullptr);

    overlay.Hide();
    engine.RunFrames(1);
    EXPECT_FALSE(overlay.Shown());
    EXPECT_EQ(engine.FindObjectOfType<FramrateCounter>(), nullptr);
    // -1 means no cap, so hiding has to undo the counter's setting as well as remove the counter.
    EXPECT_EQ(engine.time().TargetFrameRate(), -1);

    auto source = std::make_unique<platform::ScriptedInput>();
    // Taken before the move, which leaves `source` null; the object itself lives on with the
    // Input.
    platform::ScriptedInput& script = *source;
    engine.Get<platform::Input>().SetSource(std::move(source));
    // The overlay is hidden at this point, so the first press shows it and the second hides it.
    for (const bool shown : {true, false}) {
        script.KeyDown(platform::Key::F3);
        engine.Step();
        overlay.AfterFrame();
        EXPECT_EQ(overlay.Shown(), shown);
    }
}

TEST(DebugOverlayTest, WithoutAssetsItSaysWhy) {
    // No assets are opened on this engine, so Show has nothing to build from and must leave a
    // reason in Error.
    platform::Engine engine;
    app::DebugOverlay overlay(engine);
    EXPECT_FALSE(overlay.Show());
    EXPECT_FALSE(overlay.Error().empty());
}

TEST(DebugOverlayTest, TheFlagAsksForIt) {
    EXPECT_FALSE(app::ParseCommandLine({}).options.debugOverlay);
    const app::ParseResult parsed = app::ParseCommandLine({"--debug-overlay", "--headless"});
    EXPECT_TRUE(parsed.error.empty());
    EXPECT_TRUE(parsed.options.debugOverlay);
}

}  // namespace
