#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenario/BotRun.h"
#include "scenario/BuiltLevels.h"

namespace scenario {
namespace {

constexpr int kThreeMinutes = 60 * 180;  // frames of 1/60 s

// On LevelSprint with seed 56 the rival's cycle walks it off a strip one block wide onto a patch of
// stray blocks by the outline, from which every way off leaves bare ground, with more blocks free than
// the level's end wants. Left to the cycle it stands there past three minutes; heading for the bulk
// (letting go of its footing to leave the patch) it takes the board and the idle player loses.
TEST(RivalStripScenarioTest, TheStuckRivalHeadsForTheBulkAndTheIdlePlayerLoses) {
    const std::vector<BuiltLevel> levels = LevelsOfTheBuild();
    const auto sprint = std::find_if(levels.begin(), levels.end(),
                                     [](const BuiltLevel& l) { return l.name == "LevelSprint"; });
    ASSERT_NE(sprint, levels.end());
    const std::vector<std::string> lines =
        BotRun(56, 1, AutoplayBot::Mode::Idle, sprint->index, kThreeMinutes);
    ASSERT_EQ(lines.size(), 1u) << "no end within three minutes";
    EXPECT_NE(lines[0].find("\"result\":\"lose\""), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace scenario
