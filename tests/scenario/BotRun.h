#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/AutoplayInput.h"
#include "core/session/SessionController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"

namespace scenario {

// The whole game headless from its start scene on a fresh data folder, with the bot as the only input, as
// --autoplay runs it (--level: the session starts at that build index). Returns the bot's level lines
// once it is done, or after maxFrames. setUp sees the engine before the start scene, afterFrame after
// every frame.
using EngineHook = std::function<void(platform::Engine&)>;
inline std::vector<std::string> BotRun(const std::uint64_t seed, const int levels,
                                       const AutoplayBot::Mode mode = AutoplayBot::Mode::Play,
                                       const std::optional<int> startLevel = std::nullopt,
                                       const int maxFrames = 60 * 60 * 20, const EngineHook& setUp = {},
                                       const EngineHook& afterFrame = {}) {
    const platform::testing::TempDataFolder data;
    platform::EngineConfig config;
    config.seed = seed;
    config.fixedDelta = 1.0f / 60.0f;
    platform::Engine engine(config);
    std::vector<std::string> lines;
    auto bot = std::make_unique<AutoplayBot>(
        engine, levels, [&](const std::string_view line) { lines.emplace_back(line); }, mode);
    const AutoplayBot& handle = *bot;
    engine.Get<platform::Input>().SetSource(std::make_unique<AutoplayInput>(std::move(bot), nullptr));
    if (setUp) setUp(engine);
    auto& scenes = engine.Get<platform::SceneManager>();
    EXPECT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
    EXPECT_EQ(scenes.LoadSceneNow(0), "");
    if (startLevel) {
        auto* session = engine.FindObjectOfType<KilnCore::Session::SessionController>();
        EXPECT_NE(session, nullptr);
        if (session) session->StartAtLevel(*startLevel);
    }
    for (int frame = 0; frame < maxFrames && !handle.Done(); ++frame) {
        engine.Step();
        if (afterFrame) afterFrame(engine);
    }
    EXPECT_TRUE(handle.Done()) << "seed " << seed;
    return lines;
}

}  // namespace scenario
