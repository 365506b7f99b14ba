/*
 * Checks the laid-out UI of a real run on several screens: finger-sized targets, the safe area,
 * the top band and readable colours. The parameterised fixture sets the screen before the level
 * loads, then its helpers walk the UI tree and collect what is drawn in window pixels, with a flag
 * for what takes a press. The tests move from page to page through taps and repeat those checks on
 * each, so every walk must follow the page change it is meant to judge. The panel's contrast is
 * computed from component colours alone, without a screen parameter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/menu/PageType.h"
#include "match/GameController.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTree.h"
#include "scenario/GameRun.h"
#include "ui/Tap.h"

namespace scenario {
namespace {

using KilnCore::Menu::PageType;
using platform::Rect;
using platform::Vec2;

// The screens a player holds: a 390x844 phone at three pixels a CSS pixel, with and without a notch and
// a home bar, and the desktop's 540x960 window.
struct Screen {
    const char* name;
    Vec2 pixels;
    platform::ScreenInsets insets;

    // Pixels in one dp: 1170 wide gives 3 * 44 / 48 = 2.75, so 48 dp are 132 pixels; the 540
    // window gives about 1.27, so about 61.
    float Dp() const { return pixels.x / 390.0f * 44.0f / 48.0f; }  // 48 dp are 44 CSS px at 390 wide
    // y grows upwards, so the bottom inset moves the origin and both insets shorten the height:
    // with the notch, y runs from 102 to 2532 - 141 = 2391.
    Rect Safe() const {
        return {{insets.left, insets.bottom},
                {pixels.x - insets.left - insets.right, pixels.y - insets.bottom - insets.top}};
    }
    // The top fifth of the screen, below the notch.
    float BandBottom() const { return pixels.y - insets.top - 0.2f * pixels.y; }
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

const Screen kScreens[] = {
    {"Phone", {1170, 2532}, {}},
    {"PhoneWithNotchAndHomeBar", {1170, 2532}, {.left = 0, .right = 0, .top = 47 * 3, .bottom = 34 * 3}},
    {"Window", {540, 960}, {}},
};

struct Drawn {
    std::string path;
    Rect rect;    // window pixels
    bool target;  // takes a press and clicks something
};

// Walks up the parents and prepends each name, so the root comes first, in the same form as the
// paths given to FindObject; the title test compares the two.
std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.Name();
    for (const platform::Transform* t = object.transform().Parent(); t; t = t->Parent())
        path = t->gameObject().Name() + "/" + path;
    return path;
}

// The object's own image must be enabled and a raycast target first. A Button then decides alone,
// before a Toggle, and a Tap counts only where neither is present.
bool TakesPress(const platform::SceneObject& o) {
    const auto* image = o.GetComponent<platform::Image>();
    if (!image || !image->Enabled() || !image->raycastTarget) return false;
    if (const auto* b = o.GetComponent<platform::Button>()) return b->interactable;
    if (const auto* t = o.GetComponent<platform::Toggle>()) return t->interactable;
    return o.GetComponent<Tap>() != nullptr;
}

// A transparent or unfilled image does not end the check, as text on the same object may still
// show. An object with neither is left out of Shown(), and so out of the target checks too.
bool Visible(const platform::UiTree::Node& node) {
    if (node.alpha <= 0.01f || node.screenRect.size.x <= 0.0f || node.screenRect.size.y <= 0.0f) return false;
    if (const auto* image = node.object.GetComponent<platform::Image>(); image && image->Enabled())
        if (image->color.a > 0.01f && image->fillAmount > 0.0f) return true;
    const auto* text = node.object.GetComponent<platform::Text>();
    return text && text->Enabled() && !text->text.empty() && text->color.a > 0.01f;
}

// How far apart two rectangles are: 0 when they touch or overlap.
float Gap(const Rect& a, const Rect& b) {
    // Each axis counts 0 where the rectangles overlap on it, and the larger axis wins: 30 pixels
    // apart across and 10 up gives 30, so enough room on one axis is enough.
    const float dx = std::max({0.0f, b.min.x - a.Max().x, a.min.x - b.Max().x});
    const float dy = std::max({0.0f, b.min.y - a.Max().y, a.min.y - b.Max().y});
    return std::max(dx, dy);
}

// Half a pixel of slack keeps float rounding at an edge from failing the check.
bool Inside(const Rect& inner, const Rect& outer, const float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.Max().x <= outer.Max().x + slack && inner.Max().y <= outer.Max().y + slack;
}

class UiLayoutScenarioTest : public ::testing::TestWithParam<Screen> {
  protected:
    void SetUp() override {
        ui().SetScreenSize(GetParam().pixels);
        ui().SetSafeArea(GetParam().insets);
        ASSERT_TRUE(run.WaitForLevel());
        ASSERT_TRUE(run.PageOn(PageType::MainMenuPage));
    }
    platform::UiSystem& ui() const { return run.engine.Get<platform::UiSystem>(); }

    // Everything the UI draws now, as the renderer walks it.
    std::vector<Drawn> Shown() const {
        std::vector<Drawn> shown;
        const std::vector<platform::Canvas*> canvases = ui().CanvasesInDrawOrder();
        platform::UiTree::Walk(
            canvases, ui().ScreenSize(), ui().SafeAreaInsets(), [&](const platform::UiTree::Node& node) {
                if (!Visible(node)) return;
                // The node's state from the walk and the object's own components must both allow
                // the press.
                const bool target = node.blocksRaycasts && node.interactable && TakesPress(node.object);
                shown.push_back({PathOf(node.object), node.screenRect, target});
            });
        return shown;
    }

    // Every button and tab on screen is a finger's size, and no two are closer than a finger can tell.
    void ExpectFingerSizedTargets(const char* page) const {
        SCOPED_TRACE(page);
        const float dp = GetParam().Dp();
        std::vector<Drawn> targets;
        for (const Drawn& d : Shown())
            if (d.target) targets.push_back(d);
        // Without this an empty page would pass, as the loops below would check nothing.
        ASSERT_FALSE(targets.empty());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const Drawn& a = targets[i];
            EXPECT_GE(std::min(a.rect.size.x, a.rect.size.y), 48 * dp) << a.path;
            // Starting at i + 1 compares each pair once and no target with itself.
            for (std::size_t j = i + 1; j < targets.size(); ++j)
                EXPECT_GE(Gap(a.rect, targets[j].rect), 8 * dp) << a.path << " and " << targets[j].path;
        }
    }

    // Nothing the page and the HUD draw reaches into the notch, the rounded corners or the home bar.
    void ExpectAllInsideTheSafeArea(const char* page) const {
        SCOPED_TRACE(page);
        for (const Drawn& d : Shown()) EXPECT_TRUE(Inside(d.rect, GetParam().Safe())) << d.path;
    }

    // A path that is not found gives -1, far from half of any screen's width, so the caller's
    // expectation fails and names the row.
    float CentreX(const std::string& path) const {
        const platform::SceneObject* o = ui().FindObject(path);
        return o ? o->GetComponent<platform::RectTransform>()->ScreenRect().Center().x : -1.0f;
    }

    // Declared before run, so the folder exists before the game starts and is removed only after
    // the game is gone.
    platform::testing::TempDataFolder data;
    // Mutable because the const helpers hand out the engine's UiSystem as a non-const reference.
    mutable GameRun run;
};

TEST_P(UiLayoutScenarioTest, TheMenuIsMadeForFingersCentredAndKeepsItsTitleInTheTopBandAlone) {
    ExpectFingerSizedTargets("menu");
    ExpectAllInsideTheSafeArea("menu");

    const std::string menu = "Framework/Canvas/Menu/";
    for (const std::string row : {"Level", "Play", "Tips/Tabs", "Tips/Card", "Tips/Dots"})
        EXPECT_NEAR(CentreX(menu + row), GetParam().pixels.x / 2, 1.0f) << row;
    const Rect title = ui().FindObject(menu + "Level")->GetComponent<platform::RectTransform>()->ScreenRect();
    // The whole title must lie in the band, so its lower edge is what counts: at or above 768 in
    // the 960 high window.
    EXPECT_GE(title.min.y, GetParam().BandBottom());
    for (const Drawn& d : Shown()) {
        // The title's gap to itself is 0 and would fail the check below.
        if (d.path == menu + "Level") continue;
        EXPECT_GT(Gap(d.rect, title), 0.0f) << d.path << " is over the title";
    }

    ASSERT_TRUE(run.Tap(menu + "Settings/Menu/Button"));
    run.engine.RunFrames(30);
    ExpectFingerSizedTargets("settings");
    ExpectAllInsideTheSafeArea("settings");
}

// While playing, the HUD and the play page keep to the top band: the board below it is the player's.
TEST_P(UiLayoutScenarioTest, PlayDrawsOnlyInTheTopBandAndTheEndPagesAreMadeForFingers) {
    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Play"));
    ASSERT_TRUE(run.PageOn(PageType::PlayPage));
    run.engine.RunFrames(30);
    ExpectFingerSizedTargets("play");
    ExpectAllInsideTheSafeArea("play");
    for (const Drawn& d : Shown()) EXPECT_GE(d.rect.min.y, GetParam().BandBottom()) << d.path;

    // The loss is called directly rather than played out; the page follows some frames later,
    // hence the wait of up to 400.
    GameController::instance->PlayerLose(LoseCause::Obstacle);
    ASSERT_TRUE(run.RunUntil([&] { return run.PageOn(PageType::LosePage); }, 400));
    ExpectFingerSizedTargets("lose");
    // Retry loads the level again, so the second half starts from the menu and reaches the win
    // page through Skip within the same run.
    ASSERT_TRUE(run.Tap("Framework/Canvas/Lose/Panel/Retry"));
    ASSERT_TRUE(run.WaitForLevel());
    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Play"));
    ASSERT_TRUE(run.Tap("Framework/Canvas/Play/Skip"));
    ASSERT_TRUE(run.RunUntil([&] { return run.PageOn(PageType::WiningPage); }, 400));
    ExpectFingerSizedTargets("win");
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, giving 0
// for black and 1 for white. Alpha plays no part, so a translucent colour has to be blended with
// Over first.
double Luminance(const platform::Rgba& c) {
    const auto linear = [](const double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

// The lighter colour goes on top whichever argument it is, so the order does not matter: white and
// black give 1.05 / 0.05 = 21, equal colours 1.
double Contrast(const platform::Rgba& a, const platform::Rgba& b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Alpha serves as the blend weight and is replaced by 1 in the colour, so the result over an
// opaque background is opaque: black at 0.8 over white gives a grey of 0.2.
platform::Rgba Over(const platform::Rgba& top, const platform::Rgba& below) {
    return platform::Rgba::Lerp(below, {top.r, top.g, top.b, 1}, top.a);
}

// The settings' labels and icons read on the panel whatever lies behind it, from a white sky to black
// water: the contrast of body text (4.5 : 1) at the least.
TEST(SettingsPanelTest, ItsLabelsAndIconsReadOnAnyBackground) {
    platform::testing::TempDataFolder data;
    GameRun run;
    ASSERT_TRUE(run.WaitForLevel());
    auto& ui = run.engine.Get<platform::UiSystem>();
    const std::string panel = "Framework/Canvas/Menu/Settings/Panel";
    // The panel's colour keeps its alpha here, so the ink is measured against the panel blended
    // with the sky, not against the panel alone.
    const platform::Rgba colour = ui.FindObject(panel)->GetComponent<platform::Image>()->color;
    for (const char* row : {"/Sound Row/Label", "/Music Row/Label"}) {
        const platform::Rgba ink = ui.FindObject(panel + row)->GetComponent<platform::Text>()->color;
        for (const platform::Rgba sky : {platform::Rgba{1, 1, 1}, platform::Rgba{0, 0, 0}})
            EXPECT_GE(Contrast(ink, Over(colour, sky)), 4.5) << row;
    }
    for (const char* item : {"/Menu/Sound", "/Menu/Music"}) {
        platform::Rgba icon = ui.FindObject("Framework/Canvas/Menu/Settings" + std::string(item))
                                  ->GetComponent<platform::Image>()
                                  ->color;
        icon.a = 1;  // as the open menu shows it
        EXPECT_GE(Contrast(icon, Over(colour, {1, 1, 1})), 4.5) << item;
    }
}

// The screen's name becomes the test's suffix, so each must be unique and hold only characters
// GoogleTest accepts there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Screens, UiLayoutScenarioTest, ::testing::ValuesIn(kScreens),
                         [](const auto& screen) { return std::string(screen.param.name); });

}  // namespace
}  // namespace scenario
