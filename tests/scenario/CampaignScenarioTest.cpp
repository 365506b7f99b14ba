#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "bot/AutoplayInput.h"
#include "match/Key.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectFile.h"
#include "platform/input/Input.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"

namespace {

// The level scenes of the build list, in build order: whatever the campaign holds is covered.
std::vector<std::string> BuildLevels() {
    std::ifstream in(BOARDCUT_SOURCE_DIR "/assets/build.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> scenes;
    if (!platform::ProjectFile::ParseBuildList(text.str(), scenes).empty() || scenes.empty()) return {};
    return {scenes.begin() + 1, scenes.end()};
}

class CampaignLevelTest : public ::testing::TestWithParam<std::string> {};

// Each level once, as a player meets it: the run starts at the saved level, the bot taps play and plays
// the player's side through the input, and the level ends by the game's own rules in a win or a loss
// (not by the bot's skip, its safety net for a level where nothing is captured any more).
TEST_P(CampaignLevelTest, LoadsPlaysAndEnds) {
    const std::vector<std::string> levels = BuildLevels();
    const int index = static_cast<int>(std::find(levels.begin(), levels.end(), GetParam()) - levels.begin()) + 1;
    const platform::testing::TempDataFolder data;
    {
        platform::Engine setup;
        setup.Get<platform::Prefs>().SetInt(Key::NextLevel, index);
    }
    platform::EngineConfig config;
    config.seed = 1;
    config.fixedDelta = 1.0f / 60.0f;
    platform::Engine engine(config);
    const platform::LogCapture log;
    std::vector<std::string> lines;
    auto bot = std::make_unique<AutoplayBot>(engine, 1, [&](const std::string_view line) { lines.emplace_back(line); });
    const AutoplayBot& handle = *bot;
    engine.Get<platform::Input>().SetSource(std::make_unique<AutoplayInput>(std::move(bot), nullptr));
    auto& scenes = engine.Get<platform::SceneManager>();
    ASSERT_EQ(scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
    ASSERT_EQ(scenes.LoadSceneNow(0), "");
    for (int frame = 0; frame < 60 * 60 * 10 && !handle.Done(); ++frame) engine.Step();

    ASSERT_TRUE(handle.Done()) << GetParam() << " did not end in ten minutes of play";
    EXPECT_EQ(scenes.ActiveSceneName(), GetParam());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind(R"({"level":)" + std::to_string(index) + ",", 0), 0u) << lines[0];
    EXPECT_TRUE(lines[0].find(R"("result":"win")") != std::string::npos ||
                lines[0].find(R"("result":"lose")") != std::string::npos)
        << lines[0];
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.find("autoplay:"), std::string::npos) << warning;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, CampaignLevelTest, ::testing::ValuesIn(BuildLevels()),
                         [](const ::testing::TestParamInfo<std::string>& level) { return level.param; });

}  // namespace
