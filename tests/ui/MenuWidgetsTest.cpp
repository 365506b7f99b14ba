/*
 * Checks the small menu widgets on headless engines: tab colouring, page selection from toggles,
 * the framerate label and button handlers that carry a value. The tab and page scenes are built in
 * code and given one frame, after which the widgets are expected to have gathered their children.
 * Those two widgets also keep a static instance that outlives an engine, so it is cleared before a
 * new scene is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/ButtonExtension.h"
#include "ui/FramrateCounter.h"
#include "ui/Pagination.h"
#include "ui/Tap.h"
#include "ui/TapGroup.h"

namespace {

// The three colours differ, so an assertion can tell a tab never touched from one recoloured as
// selected or as left.
const platform::Rgba kSelected{0, 0, 1, 1};
const platform::Rgba kExit{0.5f, 0.5f, 0.5f, 1};
const platform::Rgba kAuthored{1, 1, 1, 1};

class TapGroupTest : public ::testing::Test {
protected:
    TapGroupTest() {
        // Static, so it would otherwise carry over from a group whose engine is gone.
        TapGroup::instance = {};
        group = &engine.CreateObject("Tabs").AddComponent<TapGroup>();
        group->selectedColor = kSelected;
        group->exitColor = kExit;
        for (int i = 0; i < 3; ++i) {
            platform::SceneObject& o = engine.CreateObject("Tab " + std::to_string(i), &group->transform());
            o.AddComponent<platform::Image>().color = kAuthored;
            tabs.push_back(&o.AddComponent<Tap>());
        }
        engine.RunFrames(1);
    }
    platform::Rgba ColourOf(const int i) const { return tabs[static_cast<std::size_t>(i)]->Background()->color; }

    platform::Engine engine;
    TapGroup* group = nullptr;
    std::vector<Tap*> tabs;
};

TEST_F(TapGroupTest, AClickColoursTheTabAndTheOthersAndLeavingBeforeAnyClickChangesNothing) {
    ASSERT_EQ(group->m_tabButtons.size(), 3u);
    // With nothing selected yet, leaving a tab must not paint it with the exit colour.
    tabs[1]->OnPointerExit();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ColourOf(i), kAuthored);

    tabs[1]->OnPointerClick();
    EXPECT_EQ(group->selectedTab.Get(), tabs[1]);
    EXPECT_EQ(ColourOf(0), kExit);
    EXPECT_EQ(ColourOf(1), kSelected);
    EXPECT_EQ(ColourOf(2), kExit);

    // Selecting through the group must recolour the tabs as a click does. Leaving tab 0 afterwards
    // must not disturb the selected tab 2.
    group->SetTab(*tabs[2]);
    tabs[0]->OnPointerExit();
    EXPECT_EQ(ColourOf(1), kExit);
    EXPECT_EQ(ColourOf(2), kSelected);
}

TEST(PaginationTest, TheLastToggleThatIsOnIsSelectedAndNoneOnKeepsTheSelection) {
    platform::Engine engine;
    Pagination::instance = {};
    Pagination& pages = engine.CreateObject("Pages").AddComponent<Pagination>();
    std::vector<platform::Toggle*> toggles;
    for (int i = 0; i < 3; ++i)
        toggles.push_back(&engine.CreateObject("Page", &pages.transform()).AddComponent<platform::Toggle>());
    engine.CreateObject("Label", &pages.transform());  // no toggle: left out
    engine.RunFrames(1);
    // The count covers all four children, label included, while the list holds only the three with
    // a toggle.
    EXPECT_EQ(pages.count, 4);
    ASSERT_EQ(pages.m_Menus.size(), 3u);
    EXPECT_EQ(Pagination::instance.Get(), &pages);

    struct Case {
        std::vector<bool> on;
        int selected;
    };
    // The order matters, because the cases share one widget: with no toggle on, the third case
    // expects the 2 left by the second. In the second, toggles 0 and 2 are both on and the later
    // one wins.
    const Case cases[] = {{{false, true, false}, 1}, {{true, false, true}, 2}, {{false, false, false}, 2},
                          {{true, false, false}, 0}};
    for (const Case& c : cases) {
        // Set silently, so the selection is worked out once, by the call below, with all three
        // toggles in place.
        for (std::size_t i = 0; i < 3; ++i) toggles[i]->SetIsOnWithoutNotify(c.on[i]);
        pages.OnMenuChanged();
        EXPECT_EQ(pages.GetSelectedMenu(), c.selected);
    }
    EXPECT_EQ(pages.count, 3);
}

TEST(FramrateCounterTest, FormatsWithTwoDecimalsAndGroupSeparators) {
    // The edges: 9.999 rounds up into a new digit, -0.001 rounds to zero and must lose its minus
    // sign, and values that are not finite become words.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0.00"},          {9.999, "10.00"},        {60.0, "60.00"},
        {999.994, "999.99"},    {1234.5, "1,234.50"},    {1234567.891, "1,234,567.89"},
        {-1234.5, "-1,234.50"}, {-0.001, "0.00"},        {std::numeric_limits<double>::infinity(), "Infinity"},
        {std::nan(""), "NaN"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(FramrateCounter::FormatN2(value), text) << value;
}

// At 0.1 s a frame the gathered time is 0.1, then exactly 0.2 (not past the 0.2 s refresh), then 0.3:
// the label is rewritten on the third frame and the count starts again.
TEST(FramrateCounterTest, RewritesTheLabelOnTheFirstFramePastAFifthOfASecondAndHoldsTenFps) {
    platform::EngineConfig config;
    config.fixedDelta = 0.1f;
    platform::Engine engine(config);
    platform::Text& label = engine.CreateObject("Label").AddComponent<platform::Text>();
    label.text = "-";
    platform::SceneObject& overlay = engine.CreateObject("Overlay");
    FramrateCounter& counter = overlay.AddComponent<FramrateCounter>();
    counter.text = platform::Ref<platform::Text>(label);
    engine.RunFrames(2);
    EXPECT_EQ(engine.time().TargetFrameRate(), 10);
    EXPECT_EQ(label.text, "-");
    // The rate is already known, 1 / 0.1 s, while the label still waits for its refresh.
    EXPECT_NEAR(counter.frameRate, 10.0f, 1e-4f);
    engine.RunFrames(1);
    EXPECT_EQ(label.text, "10.00");
    EXPECT_EQ(counter.timeCounter, 0.0f);

    engine.time().SetTimeScale(0.0f);  // a paused game still counts its frames
    label.text = "-";
    // Three frames again, because the count restarted from 0. Gathered in scaled time they would
    // add nothing and the label would stay "-".
    engine.RunFrames(3);
    EXPECT_EQ(label.text, "10.00");

    engine.Destroy(overlay);
    engine.RunFrames(1);
    EXPECT_EQ(engine.time().TargetFrameRate(), -1);  // the game's own pace again
}

TEST(ButtonExtensionTest, EveryClickCallsTheHandlerWithItsValue) {
    platform::Engine engine;
    platform::Button& button = engine.CreateObject("Button").AddComponent<platform::Button>();
    std::vector<std::string> heard;
    // The type is spelled out so that the literal is kept as a std::string. The handler captures
    // the list by reference, so clicks may come only while the list lives.
    ButtonExtension::AddEventListener<std::string>(button, "shop", [&heard](const std::string& v) { heard.push_back(v); });
    ButtonExtension::AddEventListener(button, 3, [&heard](const int v) { heard.push_back(std::to_string(v)); });
    button.Click();
    button.Click();
    // Both handlers run on each click, in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"shop", "3", "shop", "3"}));
}

}  // namespace
