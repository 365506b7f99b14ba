#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ViewStats.h"
#include "characters/CharacterBox.h"
#include "characters/PlayerControlle.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"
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

// On the level's menu, the height between the lowest point of the player's character on the screen and
// the top of the tips and tabs along the bottom, as a fraction of the screen's height (negative: the
// character stands behind them); taken on the menu's last frame, once its page has settled.
class MenuClearance {
public:
    void AfterFrame(const platform::Engine& engine) {
        const GameController* game = GameController::instance.Get();
        const platform::SceneObject* tips = engine.FindObject("Tips");
        const platform::Camera* camera = platform::Camera::Main(engine);
        const platform::Vec2 screen = platform::UiSystem::ScreenSizeOf(engine);
        if (!game || game->InPlay() || game->Outcome() != LevelOutcome::None || !game->player.Get() || !tips ||
            !camera || !(screen.y > 0.0f))
            return;
        const platform::RectTransform* rect = tips->GetComponent<platform::RectTransform>();
        if (!rect) return;
        const platform::CameraView view = camera->ViewAt(screen.x / screen.y);
        float lowest = INFINITY;
        for (const platform::Vec3& corner : CharacterBox::CornersAt(game->player.Get()->transform().Position()))
            if (const auto at = view.ToViewport(corner)) lowest = std::min(lowest, at->y);
        gap_ = lowest - rect->ScreenRect().Max().y / screen.y;
        measured_ = true;
    }
    bool Measured() const { return measured_; }
    float Gap() const { return gap_; }

private:
    bool measured_ = false;
    float gap_ = 0.0f;
};

// The bot plays the level once on the screen. On the menu before it, the player's character stands clear
// of the tips and tabs. The figures --stats prints are taken over its frames of play: the player's character well inside the screen and at most a band of sky above the board for the
// whole of play; the level's own board, until the first capture, covering at least 30 % of the screen,
// and 60 % where it does not fit whole and fills its rectangle. (A board cut into notches and strips
// cannot cover that much of any view that keeps the player inside the margins; ViewStats says so.)
TEST_P(ViewScenarioTest, KeepsThePlayerInsideAndTheBoardInSightForTheWholeOfPlay) {
    app::ViewStats view;
    MenuClearance menu;
    const platform::Vec2 screen = GetParam().screen.pixels;
    BotRun(1, 1, AutoplayBot::Mode::Play, GetParam().level.index, 60 * 60 * 10,
           [&](platform::Engine& engine) { engine.Get<platform::UiSystem>().SetScreenSize(screen); },
           [&](platform::Engine& engine) {
               view.AfterFrame(engine);
               menu.AfterFrame(engine);
           });
    ASSERT_TRUE(menu.Measured()) << "no frame of the menu";
    EXPECT_GT(menu.Gap(), 0.0f) << "on the menu the player's character stands behind the tips and tabs";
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
