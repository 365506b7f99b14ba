#include <gtest/gtest.h>

#include <string>
#include <vector>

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
        EXPECT_LE(std::stoi(Field(lines[0], "frames")), kThreeMinutes) << "seed " << seed << ": " << lines[0];
    }
}

INSTANTIATE_TEST_SUITE_P(Build, EveryLevelScenarioTest, ::testing::ValuesIn(LevelsOfTheBuild()), TestName);

}  // namespace
}  // namespace scenario
