/*
 * Tests the expanding settings menu in two ways: built in code, to check item positions, fades and
 * mute clicks, and loaded from its template, to check clicks through the UI and the saved choice.
 * Each test clears the static instance, builds a canvas with a menu and runs one frame so the menu
 * can collect its button and items. Toggles then start animations that need further frames to
 * finish. Mutes are saved in a temporary folder owned by the fixture, which keeps tests apart but
 * lets two engines within one test share the data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/audio/AudioSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneAssets.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/SettingsMenu.h"
#include "ui/SettingsMenuItem.h"

namespace {

using platform::Vec2;
using platform::AudioChannel;

// At this step a 0.2 s move takes about 10 frames and a 0.1 s fade about 5.
constexpr float kFrame = 0.02f;

platform::EngineConfig Fixed() {
    platform::EngineConfig config;
    config.fixedDelta = kFrame;
    return config;
}

// Compares with a small tolerance, since animated positions are sums and products of floats.
void ExpectNear(const Vec2 actual, const Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// In canvas coordinates, so items can be compared with the main button whatever their parents. The
// item must have a RectTransform.
Vec2 PositionOf(const SettingsMenuItem& item) { return item.GetComponent<platform::RectTransform>()->CanvasPosition(); }

// A menu built in code: a main button and `items` item buttons on one canvas, all at the canvas's centre.
class SettingsMenuTest : public ::testing::Test {
protected:
    SettingsMenuTest() : engine(Fixed()) {
        // The static instance outlives each test's engine, so it must be empty before a new menu
        // is built.
        SettingsMenu::instance = {};
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    SettingsMenu& Build(const int items) {
        platform::SceneObject& root = engine.CreateObject("Menu", &canvas->transform());
        root.AddComponent<platform::RectTransform>();
        SettingsMenu& menu = root.AddComponent<SettingsMenu>();
        // The two axes differ, so a swapped or dropped axis shows up in the positions. The
        // settings are made before the first frame runs.
        menu.spacing = {10, 150};
        menu.expandDuration = menu.collapseDuration = 0.2f;
        menu.expandFadeDuration = menu.collapseFadeDuration = 0.1f;
        menu.enableRotation = true;
        menu.rotationDuration = 0.2f;
        // Must come first: the menu takes its first child as the button and counts the rest as
        // items.
        Element(root, "Main").AddComponent<platform::Button>();
        for (int i = 0; i < items; ++i) {
            platform::SceneObject& item = Element(root, ("Item " + std::to_string(i)).c_str());
            item.AddComponent<platform::Button>();
            auto& look = item.AddComponent<SettingsMenuItem>();
            look.on = "sound";
            look.off = "soundOff";
        }
        return menu;
    }

    // Leaves the anchors and position at their defaults, which puts each element at the centre of
    // its parent. The caller adds whatever makes it a button or an item.
    platform::SceneObject& Element(platform::SceneObject& parent, const char* name) {
        platform::SceneObject& o = engine.CreateObject(name, &parent.transform());
        o.AddComponent<platform::RectTransform>().sizeDelta = {100, 100};
        o.AddComponent<platform::Image>();
        return o;
    }

    static float AlphaOf(const SettingsMenuItem& item) { return item.img.Get()->color.a; }

    // Declared before the engine, so it is created first and removed last; the engine has the
    // folder for its whole life.
    platform::testing::TempDataFolder folder;  // the mutes are saved: each test starts from none
    platform::Engine engine;
    platform::SceneObject* canvas = nullptr;
};

TEST_F(SettingsMenuTest, ThreeItemsFanOutBySpacingStepsFadingInAndFoldBackUnderTheButton) {
    SettingsMenu& menu = Build(3);
    engine.RunFrames(1);
    ASSERT_EQ(menu.itemsCount, 3);
    ASSERT_EQ(menu.menuItems.size(), 3u);
    // Half of the 1080 by 1920 canvas.
    const Vec2 centre{540, 960};
    ExpectNear(menu.mainButtonPosition, centre);
    EXPECT_EQ(menu.transform().GetChild(3)->gameObject().Name(), "Main");  // drawn over the items
    for (const auto& item : menu.menuItems) ExpectNear(PositionOf(*item.Get()), centre);

    menu.ToggleMenu();
    EXPECT_TRUE(menu.isExpanded);
    // Read before a frame has run, so the toggle itself must make the items transparent; otherwise
    // they would flash before fading in.
    for (const auto& item : menu.menuItems) EXPECT_EQ(AlphaOf(*item.Get()), 0.0f);  // from transparent
    // 0.4 s, twice the longest animation, so what follows reads final values.
    engine.RunFrames(20);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const SettingsMenuItem& item = *menu.menuItems[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(item.index, i);
        const float steps = static_cast<float>(i + 1);
        // Item 0 lands at (550, 1110) and item 2 at (570, 1410): one more step of spacing for each
        // index.
        ExpectNear(PositionOf(item), centre + Vec2{10 * steps, 150 * steps});
        EXPECT_EQ(AlphaOf(item), 1.0f);
    }
    EXPECT_NEAR(menu.mainButton.Get()->transform().EulerAngles().z, 180.0f, 1e-3f);

    menu.ToggleMenu();
    engine.RunFrames(20);
    EXPECT_FALSE(menu.isExpanded);
    for (const auto& item : menu.menuItems) {
        ExpectNear(PositionOf(*item.Get()), centre);
        EXPECT_EQ(AlphaOf(*item.Get()), 0.0f);
    }
    EXPECT_NEAR(menu.mainButton.Get()->transform().EulerAngles().z, 180.0f, 1e-3f);  // again from 0
}

// A toggle half-way ends the running moves and starts the new ones from where the items are.
TEST_F(SettingsMenuTest, ATogglePartWayTurnsTheItemsBackFromWhereTheyAre) {
    SettingsMenu& menu = Build(1);
    engine.RunFrames(1);
    menu.ToggleMenu();
    // 0.1 s, half of the 0.2 s move, so the item must lie strictly between its start at 960 and
    // its goal at 960 + 150 = 1110.
    engine.RunFrames(5);
    const float reached = PositionOf(*menu.menuItems[0].Get()).y;
    EXPECT_GT(reached, 960.0f);
    EXPECT_LT(reached, 1110.0f);
    menu.ToggleMenu();
    engine.RunFrames(1);
    // One frame is enough to tell: a return that began at the far end, or an expansion still
    // running, would leave the item higher than it was.
    EXPECT_LT(PositionOf(*menu.menuItems[0].Get()).y, reached);
    engine.RunFrames(20);
    ExpectNear(PositionOf(*menu.menuItems[0].Get()), {540, 960});
}

TEST_F(SettingsMenuTest, TheFirstItemFlipsTheSoundAndSwapsItsLookOtherItemsOnlyTheirOwn) {
    SettingsMenu& menu = Build(3);
    engine.RunFrames(1);
    // The position in the list decides the role: the first item mutes sound, the second mutes
    // music, and a later one only swaps its own picture.
    SettingsMenuItem& sound = *menu.menuItems[0].Get();
    SettingsMenuItem& music = *menu.menuItems[1].Get();
    SettingsMenuItem& third = *menu.menuItems[2].Get();
    const platform::AudioMixer& mixer = engine.Get<platform::AudioMixer>();

    sound.button.Get()->Click();
    EXPECT_TRUE(menu.Mute());
    EXPECT_TRUE(mixer.IsMuted(AudioChannel::Sound));
    // Saved by the click itself. The fallback is 0, so a missing entry would fail the check.
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(KilnCore::Audio::AudioSettings::SOUND_MUTE, 0), 1);
    // isOn goes with the muted state: it starts false, and is true while the `off` picture shows.
    EXPECT_TRUE(sound.isOn);
    EXPECT_EQ(sound.img.Get()->sprite, "soundOff");  // the first click shows `off`
    sound.button.Get()->Click();
    EXPECT_FALSE(menu.Mute());
    EXPECT_FALSE(mixer.IsMuted(AudioChannel::Sound));
    EXPECT_FALSE(sound.isOn);
    EXPECT_EQ(sound.img.Get()->sprite, "sound");

    // This item changes its picture, yet neither mute flag nor the sound item's picture may
    // follow.
    third.button.Get()->Click();
    EXPECT_EQ(third.img.Get()->sprite, "soundOff");
    EXPECT_FALSE(menu.Mute());
    EXPECT_FALSE(menu.MuteMusic());
    EXPECT_EQ(sound.img.Get()->sprite, "sound");

    music.button.Get()->Click();
    EXPECT_TRUE(menu.MuteMusic());
    EXPECT_TRUE(mixer.IsMuted(AudioChannel::Music));
    // The two channels are separate: muting music leaves sound as the earlier clicks set it.
    EXPECT_FALSE(mixer.IsMuted(AudioChannel::Sound));
}

TEST_F(SettingsMenuTest, AChildThatIsNoItemIsLeftOutAndAMenuWithoutButtonStaysShut) {
    platform::SceneObject& root = engine.CreateObject("Menu", &canvas->transform());
    root.AddComponent<platform::RectTransform>();
    SettingsMenu& menu = root.AddComponent<SettingsMenu>();
    // Stands in the button's place as first child but has no Button, so the menu ends up without
    // one.
    Element(root, "Not a button");
    Element(root, "Not an item");
    engine.RunFrames(1);
    // Two children less the first. The list below stays empty because the remaining child has no
    // SettingsMenuItem.
    EXPECT_EQ(menu.itemsCount, 1);
    EXPECT_TRUE(menu.menuItems.empty());
    menu.ToggleMenu();
    EXPECT_FALSE(menu.isExpanded);
}

// The template the menu page uses, in the assets folder: its button at the upper left, clicked through the
// UI; the items land on their labelled rows of the panel, which takes presses only while it is open; the
// choice made in one run holds in the next.
class SettingsMenuTemplateTest : public ::testing::Test {
protected:
    // Loads the template under a fresh canvas and runs a frame so the menu can set itself up. The
    // menu is returned through the static instance, so the caller must have cleared that first or
    // could get one from an earlier engine. Uses EXPECT because ASSERT needs a function that
    // returns void.
    static SettingsMenu& Place(platform::Engine& engine) {
        EXPECT_EQ(engine.Get<platform::SceneManager>().OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        const auto prefab = engine.Get<platform::SceneManager>().Assets()->LoadTemplate("SettingsMenu");
        EXPECT_NE(prefab.value, nullptr) << prefab.error;
        engine.Instantiate(*prefab.value, &canvas.transform());
        engine.RunFrames(1);
        return *SettingsMenu::instance.Get();
    }
    // A path that finds nothing is reported and gives an empty rectangle, so the test goes on to
    // fail its own check instead of dereferencing null.
    static platform::Rect RectOf(platform::Engine& engine, const char* path) {
        const platform::SceneObject* o = engine.Get<platform::UiSystem>().FindObject(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->GetComponent<platform::RectTransform>()->CanvasRect() : platform::Rect{};
    }

    void SetUp() override { SettingsMenu::instance = {}; }

    // Outlives both engines of the test below, which is what carries the saved choice from one run
    // to the next.
    platform::testing::TempDataFolder folder;
};

TEST_F(SettingsMenuTemplateTest, TheButtonOpensTheMenuAndTheSoundChoiceHoldsAcrossRuns) {
    {
        // Lives only in this block. It is gone before the next engine starts, so the second run
        // can learn of the mute only from saved data.
        platform::Engine engine(Fixed());
        SettingsMenu& menu = Place(engine);
        // Canvas y grows upwards: 305 below the top edge is 1920 - 305 = 1615.
        ExpectNear(menu.mainButtonPosition, {95, 1920 - 305});
        ASSERT_EQ(menu.menuItems.size(), 2u);
        auto& ui = engine.Get<platform::UiSystem>();
        const platform::CanvasGroup& panel = *menu.panel.Get();
        EXPECT_EQ(panel.alpha, 0.0f);
        EXPECT_FALSE(ui.ClickButton("Canvas/Settings/Panel/Sound Row"));  // shut: the press passes through
        EXPECT_FALSE(menu.Mute());

        EXPECT_TRUE(ui.ClickButton("Canvas/Settings/Menu/Button"));
        // 0.6 s, to let the template's own durations run out before positions and alpha are read.
        engine.RunFrames(30);
        EXPECT_TRUE(menu.isExpanded);
        EXPECT_EQ(panel.alpha, 1.0f);
        const char* rows[] = {"Canvas/Settings/Panel/Sound Row", "Canvas/Settings/Panel/Music Row"};
        const char* labels[] = {"Sound", "Music"};
        for (std::size_t i = 0; i < 2; ++i) {
            // Checked only once open, since the items lie under the button until then. Position
            // and label together show that the first item belongs to sound and the second to
            // music.
            const Vec2 item = PositionOf(*menu.menuItems[i].Get());
            EXPECT_TRUE(RectOf(engine, rows[i]).Contains(item)) << rows[i];
            const auto* label =
                ui.FindObject(std::string(rows[i]) + "/Label")->GetComponent<platform::Text>();
            EXPECT_EQ(label->text, labels[i]);
        }
        // The same path gave no click while the menu was shut; now that the panel takes presses,
        // it mutes sound.
        EXPECT_TRUE(ui.ClickButton(rows[0]));
        EXPECT_TRUE(menu.Mute());
        EXPECT_FALSE(menu.MuteMusic());
        EXPECT_EQ(menu.menuItems[0].Get()->img.Get()->sprite, "soundOff");

        EXPECT_TRUE(ui.ClickButton("Canvas/Settings/Menu/Button"));
        EXPECT_FALSE(panel.blocksRaycasts);  // shutting, it lets presses through at once
        engine.RunFrames(30);
        EXPECT_EQ(panel.alpha, 0.0f);
    }
    // Still refers to the menu of the engine that has ended, and Place reads it to return the new
    // one.
    SettingsMenu::instance = {};
    platform::Engine nextRun(Fixed());
    SettingsMenu& menu = Place(nextRun);
    // Nothing is clicked in this run, so the flag, the mixer channel and the item's picture must
    // all come from the saved choice. Music, never muted, keeps its normal picture.
    EXPECT_TRUE(menu.Mute());
    EXPECT_TRUE(nextRun.Get<platform::AudioMixer>().IsMuted(AudioChannel::Sound));
    EXPECT_FALSE(nextRun.Get<platform::AudioMixer>().IsMuted(AudioChannel::Music));
    const SettingsMenuItem& sound = *menu.menuItems[0].Get();
    EXPECT_EQ(sound.img.Get()->sprite, "soundOff");
    EXPECT_TRUE(sound.isOn);
    EXPECT_EQ(menu.menuItems[1].Get()->img.Get()->sprite, "music");
}

}  // namespace
