#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "scenario/BotRun.h"
#include "scenario/BuiltLevels.h"

namespace scenario {
namespace {

std::string TestName(const ::testing::TestParamInfo<BuiltLevel>& info) { return LevelTestName(info.param); }

std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return "";
    auto from = at + key.size();
    if (line[from] == '"') ++from;
    return line.substr(from, line.find_first_of(",\"}", from) - from);
}

constexpr int kThreeMinutes = 60 * 180;  // frames of 1/60 s

bool OneOf(const std::string& value, const std::vector<std::string>& set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

class EveryLevelScenarioTest : public ::testing::TestWithParam<BuiltLevel> {};

// With nobody steering, the rival alone must end the level against the player, soon enough: by share,
// by an obstacle or by the ground, never a win and never a stall.
TEST_P(EveryLevelScenarioTest, AnIdlePlayerLosesWithinThreeMinutes) {
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const std::vector<std::string> lines =
            BotRun(seed, 1, AutoplayBot::Mode::Idle, GetParam().index, kThreeMinutes + 600);
        ASSERT_EQ(lines.size(), 1u) << "seed " << seed;
        EXPECT_EQ(Field(lines[0], "level"), std::to_string(GetParam().index)) << lines[0];
        EXPECT_EQ(Field(lines[0], "result"), "lose") << "seed " << seed << ": " << lines[0];
        EXPECT_TRUE(OneOf(Field(lines[0], "cause"), {"share", "obstacle", "ground"})) << lines[0];
        EXPECT_LE(std::stoi(Field(lines[0], "frames")), kThreeMinutes) << "seed " << seed << ": " << lines[0];
    }
}

// Each level as a player meets it, over a few seeds: the bot taps play and plays the player's side
// through the input. The level ends with a cause from the closed set, never because the rival walked or
// cut itself out of ground; with the first seed it ends by the game's own rules, not by the bot's skip
// (its safety net for a level where nothing is captured any more).
TEST_P(EveryLevelScenarioTest, ThePlayingBotEndsItByTheRulesAndTheRivalNeverDiesByItself) {
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        const platform::LogCapture log;
        const std::vector<std::string> lines =
            BotRun(seed, 1, AutoplayBot::Mode::Play, GetParam().index, 60 * 60 * 10);
        ASSERT_EQ(lines.size(), 1u) << "seed " << seed;
        EXPECT_EQ(Field(lines[0], "level"), std::to_string(GetParam().index)) << lines[0];
        const std::string cause = Field(lines[0], "cause");
        EXPECT_NE(cause, "rivalSelf") << "seed " << seed << ": " << lines[0];
        const std::string result = Field(lines[0], "result");
        EXPECT_TRUE(result == "win" ? OneOf(cause, {"share", "rivalCut", "boats", "skip"})
                                    : result == "lose" && OneOf(cause, {"share", "trail", "ground", "obstacle"}))
            << "seed " << seed << ": " << lines[0];
        // The frames of play are the level's frames but the loading page and the menu's few seconds.
        const int frames = std::stoi(Field(lines[0], "frames"));
        const int play = std::stoi(Field(lines[0], "play"));
        EXPECT_GT(play, 0) << lines[0];
        EXPECT_LT(play, frames) << lines[0];
        EXPECT_LT(frames - play, 60 * 5) << lines[0];
        if (seed != 1u) continue;
        EXPECT_NE(cause, "skip") << lines[0];
        for (const std::string& warning : log.Warnings())
            EXPECT_EQ(warning.find("autoplay:"), std::string::npos) << warning;
    }
}

INSTANTIATE_TEST_SUITE_P(Build, EveryLevelScenarioTest, ::testing::ValuesIn(LevelsOfTheBuild()), TestName);

}  // namespace
}  // namespace scenario
