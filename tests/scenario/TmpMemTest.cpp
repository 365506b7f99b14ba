/*
 * Steps a headless engine for a long stretch and prints heap size and counts of objects, routines
 * and tweens to stderr, so that growth over time shows as rising numbers. Each test picks a bot
 * mode and a number of levels: with levels, the bot first plays until it is done; with none, the
 * engine just runs from scene 0. The figures themselves are never checked, only that the assets
 * open and the scene loads.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "app/ProcessMemory.h"
#include "bot/AutoplayInput.h"
#include "core/menu/PageController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenRunner.h"

namespace {
void Trace(platform::Engine& engine, const char* what, long frame) {
    auto* pages = KilnCore::Menu::PageController::instance.Get();
    std::fprintf(stderr, "TMP %s %ld heap=%llu KB objects=%zu routines=%zu tweens=%d scene=%d\n", what, frame,
                 (unsigned long long)(app::ProcessMemory::HeapBytes() / 1024), engine.Objects().size(),
                 engine.routines().Count(), engine.Get<platform::TweenRunner>().ActiveCount(),
                 engine.Get<platform::SceneManager>().ActiveSceneIndex());
    (void)pages;
}
// after must be at least 10, since the trace interval is after / 10: 600000 gives a line each
// 60000 steps, ten in all, plus the last one.
void RunMem(AutoplayBot::Mode mode, int levels, const char* what, long after) {
    const platform::testing::TempDataFolder data;
    platform::EngineConfig config;
    config.seed = 1;
    config.fixedDelta = 1.0f / 60.0f;
    platform::Engine engine(config);
    auto bot = std::make_unique<AutoplayBot>(engine, levels, [&](const std::string_view line) { std::fprintf(stderr, "%.*s\n", (int)line.size(), line.data()); }, mode);
    // Moving the unique_ptr leaves the bot object in place, so handle can still ask Done() once
    // the input source owns it.
    const AutoplayBot& handle = *bot;
    if (levels > 0) engine.Get<platform::Input>().SetSource(std::make_unique<AutoplayInput>(std::move(bot), nullptr));
    auto& scenes = engine.Get<platform::SceneManager>();
    EXPECT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
    EXPECT_EQ(scenes.LoadSceneNow(0), "");
    long frame = 0;
    if (levels > 0) for (; frame < 100000 && !handle.Done(); ++frame) engine.Step();
    for (long i = 0; i < after; ++i, ++frame) { engine.Step(); if (i % (after / 10) == 0) Trace(engine, what, frame); }
    Trace(engine, what, frame);
}
}
TEST(TmpMem, EndPage) { RunMem(AutoplayBot::Mode::Play, 1, "endpage-win", 600000); }
TEST(TmpMem, LosePage) { RunMem(AutoplayBot::Mode::Idle, 1, "endpage-lose", 600000); }
TEST(TmpMem, Menu) { RunMem(AutoplayBot::Mode::Play, 0, "menu", 600000); }
