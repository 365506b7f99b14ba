#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bot/AutoplayInput.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"

namespace {

// The whole game headless from its start scene with the bot as the only input, as --autoplay runs it.
std::vector<std::string> PlayLevels(const std::uint64_t seed, const int levels) {
    const platform::testing::TempDataFolder data;
    platform::EngineConfig config;
    config.seed = seed;
    config.fixedDelta = 1.0f / 60.0f;
    platform::Engine engine(config);
    std::vector<std::string> lines;
    auto bot = std::make_unique<AutoplayBot>(engine, levels, [&](const std::string_view line) { lines.emplace_back(line); });
    AutoplayBot& handle = *bot;
    engine.Get<platform::Input>().SetSource(std::make_unique<AutoplayInput>(std::move(bot), nullptr));
    auto& scenes = engine.Get<platform::SceneManager>();
    EXPECT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
    EXPECT_EQ(scenes.LoadSceneNow(0), "");
    for (int frame = 0; frame < 60 * 60 * 20 && !handle.Done(); ++frame) engine.Step();
    EXPECT_TRUE(handle.Done());
    return lines;
}

TEST(AutoplayScenarioTest, TheBotPlaysThroughTheButtonsAndTheSameSeedGivesTheSameLines) {
    const std::vector<std::string> first = PlayLevels(3, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind(R"({"level":1,"shown":1,"result":")", 0), 0u) << first[0];
    // A win moves on to level 2, shown as 2; a loss retries level 1.
    const bool wonFirst = first[0].find(R"("result":"win")") != std::string::npos;
    EXPECT_EQ(first[1].rfind(wonFirst ? R"({"level":2,"shown":2,)" : R"({"level":1,"shown":1,)", 0), 0u) << first[1];
    EXPECT_EQ(PlayLevels(3, 2), first);
}

}  // namespace
