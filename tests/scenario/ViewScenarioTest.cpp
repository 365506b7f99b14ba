#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ViewStats.h"
#include "platform/ui/UiSystem.h"
#include "scenario/BotRun.h"
#include "scenario/BuiltLevels.h"

namespace scenario {
namespace {

// The portraits of a phone the view is made for: 9:16 and 19.5:9 (390 x 844 CSS pixels).
struct Screen {
    const char* name;
    platform::Vec2 pixels;
};
constexpr Screen kScreens[] = {{"9x16", {540, 960}}, {"19x9", {390, 844}}};

struct ViewCase {
    BuiltLevel level;
    Screen screen;
};

void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.level.name << " (" << c.level.index << ") on " << c.screen.name; }

std::vector<ViewCase> Cases() {
    std::vector<ViewCase> cases;
    for (const BuiltLevel& level : LevelsOfTheBuild())
        for (const Screen& screen : kScreens) cases.push_back({level, screen});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<ViewCase>& info) {
    return LevelTestName(info.param.level) + "_" + info.param.screen.name;
}

class ViewScenarioTest : public ::testing::TestWithParam<ViewCase> {};

// The bot plays the level once on the screen, and the figures --stats prints are taken over its frames of
// play: the player's character well inside the screen and at most a band of sky above the board for the
// whole of play; the level's own board, until the first capture, covering at least 30 % of the screen,
// and 60 % where it does not fit whole and fills its rectangle. (A board cut into notches and strips
// cannot cover that much of any view that keeps the player inside the margins; ViewStats says so.)
TEST_P(ViewScenarioTest, KeepsThePlayerInsideAndTheBoardInSightForTheWholeOfPlay) {
    app::ViewStats view;
    const platform::Vec2 screen = GetParam().screen.pixels;
    BotRun(1, 1, AutoplayBot::Mode::Play, GetParam().level.index, 60 * 60 * 10,
           [&](platform::Engine& engine) { engine.Get<platform::UiSystem>().SetScreenSize(screen); },
           [&](platform::Engine& engine) { view.AfterFrame(engine); });
    const app::ViewStats::Figures& f = view.Measured();
    ASSERT_GT(f.frames, 0u) << "no frame of play";
    EXPECT_GE(f.playerEdgeMin, 0.08f) << view.Json();
    EXPECT_LE(f.skyMax, 0.20f) << view.Json();
    ASSERT_GT(f.opening.frames, 0u) << "no frame before the first capture";
    EXPECT_GE(f.opening.shareMin, 0.30f) << view.Json();
    if (f.opening.rectangle && f.opening.partialFrames > 0) {
        EXPECT_GE(f.opening.partialShareMin, 0.60f) << view.Json() << " opening " << f.opening.shareMin;
    }
}

INSTANTIATE_TEST_SUITE_P(Build, ViewScenarioTest, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace
}  // namespace scenario
