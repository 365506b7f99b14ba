#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "core/session/SessionController.h"
#include "match/CoinsManager.h"
#include "match/GameController.h"
#include "match/Key.h"
#include "match/LevelProgress.h"
#include "platform/analytics/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "scenario/GameRun.h"
#include "ui/LosePage.h"
#include "ui/MenuPage.h"
#include "ui/WinPage.h"

namespace scenario {
namespace {

using KilnCore::Menu::PageType;

constexpr const char* kPlay = "Framework/Canvas/Menu/Play";
constexpr const char* kSkip = "Framework/Canvas/Play/Skip";
constexpr const char* kContinue = "Framework/Canvas/Win/Panel/Continue";
constexpr const char* kRetry = "Framework/Canvas/Lose/Panel/Retry";
constexpr const char* kLoseSkip = "Framework/Canvas/Lose/Panel/Skip";

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class GameFlowScenarioTest : public ::testing::Test {
  protected:
    int Saved(const std::string_view key, const int fallback) const {
        return run->engine.Get<platform::Prefs>().GetInt(key, fallback);
    }
    std::string MenuLevelText() const {
        const auto* menu = run->engine.FindObjectOfType<MenuPage>();
        return menu && menu->LevelText ? menu->LevelText->text : "";
    }
    GameController& Game() const { return *GameController::instance; }
    std::string Label(const std::string& path) const {
        const platform::SceneObject* o = run->engine.Get<platform::UiSystem>().FindObject(path);
        const auto* text = o ? o->GetComponent<platform::Text>() : nullptr;
        return text ? text->text : "";
    }
    // From the menu: play, then the play page's skip, until the win page is on.
    void PlayAndSkipToWin() {
        ASSERT_TRUE(run->Tap(kPlay));
        ASSERT_TRUE(run->PageOn(PageType::PlayPage));
        ASSERT_TRUE(run->Tap(kSkip));
        ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::WiningPage); }, 400));
    }

    platform::testing::TempDataFolder data;
    std::unique_ptr<GameRun> run = std::make_unique<GameRun>();
};

TEST_F(GameFlowScenarioTest, AFreshRunPlaysWinsContinuesAndResumesWhereItStopped) {
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 1);
    EXPECT_TRUE(run->PageOn(PageType::MainMenuPage));
    EXPECT_EQ(MenuLevelText(), "LEVEL 1");
    PlayerControlle* player = run->engine.FindObjectOfType<PlayerControlle>();
    EnemyControll* rival = run->engine.FindObjectOfType<EnemyControll>();
    ASSERT_TRUE(player && rival);
    EXPECT_FALSE(player->IsActive());

    ASSERT_TRUE(run->Tap(kPlay));  // through the hit test, like a finger
    EXPECT_TRUE(player->IsActive());
    EXPECT_TRUE(rival->IsActive());  // the level's scene switches its rival on with play
    EXPECT_TRUE(run->PageOn(PageType::PlayPage));
    EXPECT_FALSE(run->PageOn(PageType::MainMenuPage));

    ASSERT_TRUE(run->Tap(kSkip));  // skip wins the level like any win
    ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::WiningPage); }, 400));
    const int reward = run->engine.FindObjectOfType<WinPage>()->CollectedCoins();
    EXPECT_GE(reward, WinPage::kRewardMin);
    EXPECT_LE(reward, WinPage::kRewardMax);
    EXPECT_EQ(CoinsManager::coins, reward);
    // Stored before continue is pressed.
    EXPECT_EQ(Saved(Key::NextLevel, 0), 2);
    EXPECT_EQ(Saved(Key::LevelUI, 0), 2);
    EXPECT_EQ(Saved(Key::Coins, 0), reward);
    EXPECT_EQ(LevelProgress::instance->ReachLevelInGroup(), 2);  // the bar moved with the win

    ASSERT_TRUE(run->Tap(kContinue));
    EXPECT_TRUE(run->PageOn(PageType::MainMenuPage) || !run->PageOn(PageType::WiningPage));
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 2);
    EXPECT_TRUE(run->PageOn(PageType::MainMenuPage));
    EXPECT_FALSE(run->PageOn(PageType::WiningPage));
    EXPECT_EQ(MenuLevelText(), "LEVEL 2");

    const std::vector<std::string> reports = Lines(data / platform::Analytics::kFileName);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find(R"("event":"game_started")"), std::string::npos);
    EXPECT_NE(reports[0].find(R"("level":"1")"), std::string::npos);
    EXPECT_NE(reports[1].find(R"("event":"game_finished")"), std::string::npos);
    EXPECT_NE(reports[1].find(R"("level":"2")"), std::string::npos);  // the level about to be loaded
    EXPECT_NE(reports[1].find(R"("levelComplete":true)"), std::string::npos);

    // A second run on the same data folder resumes at the saved level with the saved coins.
    run.reset();
    CoinsManager::coins = 0;
    run = std::make_unique<GameRun>();
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 2);
    EXPECT_EQ(CoinsManager::coins, reward);
    EXPECT_EQ(MenuLevelText(), "LEVEL 2");
}

// The menu's how-to-play tabs: a tab shows its tip in the card and lights its own page dot only.
TEST_F(GameFlowScenarioTest, TheMenuTabsShowTheirTipAndPageDot) {
    ASSERT_TRUE(run->WaitForLevel());
    auto& ui = run->engine.Get<platform::UiSystem>();
    const std::string tips = "Framework/Canvas/Menu/Tips/";
    ASSERT_TRUE(run->Tap(tips + "Tabs/Tab 1"));
    const platform::SceneObject* card = ui.FindObject(tips + "Card/Text");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetComponent<platform::Text>()->text, "Leave the edge, return: cut a piece");
    for (const int k : {0, 1, 2}) {
        const platform::SceneObject* dot = ui.FindObject(tips + "Dots/Dot " + std::to_string(k));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->GetComponent<platform::Toggle>()->isOn, k == 1) << k;
    }
    EXPECT_FALSE(run->engine.FindObjectOfType<PlayerControlle>()->IsActive());  // a tab does not start play
}

// The steering tip names what the player steers with and follows a switch at once; another tab's tip
// stays until the steering tab is chosen again.
TEST_F(GameFlowScenarioTest, TheSteeringTipNamesTheInputInUse) {
    ASSERT_TRUE(run->WaitForLevel());
    const std::string tips = "Framework/Canvas/Menu/Tips/";
    const platform::Text& card =
        *run->engine.Get<platform::UiSystem>().FindObject(tips + "Card/Text")->GetComponent<platform::Text>();
    EXPECT_EQ(card.text, "Drag with the mouse to steer");  // scripted input starts as a mouse
    run->input->HoldKey(platform::Key::Right, 2);
    run->engine.RunFrames(2);
    EXPECT_EQ(card.text, "Steer with the arrow keys");
    run->input->Use(platform::InputDevice::Touch).Tap({10, 480});
    run->engine.RunFrames(2);
    EXPECT_EQ(card.text, "Drag to steer");

    ASSERT_TRUE(run->Tap(tips + "Tabs/Tab 2"));
    EXPECT_EQ(card.text, "Take more than red, or cut its ground");
    run->input->Use(platform::InputDevice::Mouse).MoveTo({10, 480});
    run->engine.RunFrames(2);
    EXPECT_EQ(card.text, "Take more than red, or cut its ground");
    ASSERT_TRUE(run->Tap(tips + "Tabs/Tab 0"));
    EXPECT_EQ(card.text, "Drag with the mouse to steer");
}

TEST_F(GameFlowScenarioTest, ALossAndRetryReloadTheSameLevelAndStoreNothing) {
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_TRUE(run->Tap(kPlay));
    Game().PlayerLose(LoseCause::Ground);
    ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::LosePage); }, 200));
    EXPECT_FALSE(run->engine.FindObjectOfType<PlayerControlle>()->IsActive());
    ASSERT_TRUE(run->Tap(kRetry));
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 1);
    EXPECT_TRUE(run->PageOn(PageType::MainMenuPage));
    EXPECT_FALSE(run->PageOn(PageType::LosePage));
    EXPECT_FALSE(run->engine.Get<platform::Prefs>().HasKey(Key::NextLevel));
    EXPECT_FALSE(run->engine.Get<platform::Prefs>().HasKey(Key::LevelUI));
    EXPECT_FALSE(run->engine.Get<platform::Prefs>().HasKey(Key::Coins));
}

TEST_F(GameFlowScenarioTest, AWinOnTheLastLevelWrapsToTheFirstWhileTheShownNumberGoesOn) {
    const int last = run->scenes().SceneCount() - 1;
    run.reset();
    {
        platform::Engine setup;
        setup.Get<platform::Prefs>().SetInt(Key::NextLevel, last);
        setup.Get<platform::Prefs>().SetInt(Key::LevelUI, 9);
    }
    run = std::make_unique<GameRun>();
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), last);
    EXPECT_EQ(MenuLevelText(), "LEVEL 9");
    PlayAndSkipToWin();
    EXPECT_EQ(Saved(Key::NextLevel, 0), 1);
    EXPECT_EQ(Saved(Key::LevelUI, 0), 10);
    ASSERT_TRUE(run->Tap(kContinue));
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 1);
    const std::vector<std::string> reports = Lines(data / platform::Analytics::kFileName);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[1].find(R"("event":"game_finished")"), std::string::npos);
    EXPECT_NE(reports[1].find(R"("level":"1")"), std::string::npos) << reports[1];  // the level loaded next
}

// Won level after level through the whole build and once round again: the menu's number, the group bar
// (four holders: numbers, unlocked holders and fill) and the saved level all follow each win, the saved
// level wraps to build index 1 after the last level and the shown number goes on counting.
TEST_F(GameFlowScenarioTest, TheLevelBarShownNumberAndSavedLevelCarryOnOverTheWholeCampaign) {
    const int levels = run->scenes().SceneCount() - 1;
    ASSERT_GE(levels, 30);
    for (int shown = 1; shown <= levels + 2; ++shown) {
        SCOPED_TRACE("level shown as " + std::to_string(shown));
        ASSERT_TRUE(run->WaitForLevel());
        EXPECT_EQ(run->scenes().ActiveSceneIndex(), (shown - 1) % levels + 1);
        EXPECT_EQ(MenuLevelText(), "LEVEL " + std::to_string(shown));
        const LevelProgress& bar = *LevelProgress::instance;
        const int first = (shown - 1) / 4 * 4 + 1, reached = (shown - 1) % 4 + 1;
        EXPECT_EQ(bar.FirstLevelInGroup(), first);
        EXPECT_EQ(bar.ReachLevelInGroup(), reached);
        ASSERT_EQ(bar.LevelHolders.size(), 4u);
        for (int k = 0; k < 4; ++k) {
            const platform::Image& holder = *bar.LevelHolders[static_cast<std::size_t>(k)];
            EXPECT_EQ(holder.sprite, k < reached ? bar.unlockSprite : bar.lockSprite) << "holder " << k;
            EXPECT_EQ(holder.gameObject().GetComponentsInChildren<platform::Text>(true).front()->text,
                      std::to_string(first + k));
        }
        EXPECT_FLOAT_EQ(bar.progressBar->fillAmount, 0.25f * static_cast<float>(reached - 1));
        PlayAndSkipToWin();
        EXPECT_EQ(Saved(Key::NextLevel, 0), shown % levels + 1);
        EXPECT_EQ(Saved(Key::LevelUI, 0), shown + 1);
        ASSERT_TRUE(run->Tap(kContinue));
    }
}

TEST_F(GameFlowScenarioTest, ASavedLevelTheBuildDoesNotHaveStartsAtTheFirstLevel) {
    run.reset();
    {
        platform::Engine setup;
        setup.Get<platform::Prefs>().SetInt(Key::NextLevel, 999);
    }
    run = std::make_unique<GameRun>();
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 1);
    PlayAndSkipToWin();
    EXPECT_EQ(Saved(Key::NextLevel, 0), 2);  // advanced from the level played
}

// On a desktop a held arrow key steers like a full drag that way: from the menu's play on, the player
// (starting rightwards) turns up while the Up arrow is held, and the press goes to no button.
TEST_F(GameFlowScenarioTest, AHeldArrowKeySteersThePlayerLikeADrag) {
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_TRUE(run->Tap(kPlay));
    const auto* player = run->engine.FindObjectOfType<PlayerControlle>();
    ASSERT_TRUE(player);
    const float startZ = player->transform().Position().z;
    run->input->HoldKey(platform::Key::Up, 60);
    run->engine.RunFrames(60);
    EXPECT_GT(player->transform().Position().z, startZ + 1.5f);
    EXPECT_TRUE(run->PageOn(PageType::PlayPage));
}

// After a loss the lose page's skip leads back to play, and the play page's skip then wins the level as
// skipped: paid and advanced like any win. Every other report after that is still ignored.
TEST_F(GameFlowScenarioTest, SkippingALostLevelFromTheLosePageWinsItAsSkipped) {
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_TRUE(run->Tap(kPlay));
    Game().PlayerLose(LoseCause::Ground);
    ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::LosePage); }, 200));
    EXPECT_EQ(Label("Framework/Canvas/Lose/Panel/Message"), "The ground went\nfrom under you.");
    ASSERT_TRUE(run->Tap(kLoseSkip));
    ASSERT_TRUE(run->RunUntil([&] { return !run->PageOn(PageType::LosePage); }, 200));
    EXPECT_TRUE(run->PageOn(PageType::PlayPage));
    EXPECT_EQ(Saved(Key::NextLevel, 0), 0);  // still lost: nothing stored

    ASSERT_TRUE(run->Tap(kSkip));
    ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::WiningPage); }, 400));
    EXPECT_EQ(Game().Outcome(), LevelOutcome::Won);
    EXPECT_EQ(Game().CauseName(), "skip");
    EXPECT_EQ(Label("Framework/Canvas/Win/Panel/Message"), "You skipped this level.");
    const int reward = run->engine.FindObjectOfType<WinPage>()->CollectedCoins();
    EXPECT_GE(reward, WinPage::kRewardMin);
    EXPECT_EQ(Saved(Key::Coins, 0), reward);
    EXPECT_EQ(Saved(Key::NextLevel, 0), 2);
    EXPECT_EQ(Saved(Key::LevelUI, 0), 2);

    Game().PlayerLose(LoseCause::Obstacle);
    Game().PlayerWin(WinCause::Skip);
    run->RunUntil([] { return false; }, 200);
    EXPECT_EQ(Game().CauseName(), "skip");
    EXPECT_EQ(Saved(Key::NextLevel, 0), 2);  // advanced once
    EXPECT_TRUE(run->PageOn(PageType::WiningPage));
    EXPECT_FALSE(run->PageOn(PageType::LosePage));
}

// The play page's skip within the second between a loss and its lose page wins as well, and the lose
// page does not come up over the win.
TEST_F(GameFlowScenarioTest, SkippingDuringTheLoseSequenceWinsWithoutTheLosePage) {
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_TRUE(run->Tap(kPlay));
    Game().PlayerLose(LoseCause::Obstacle);
    ASSERT_TRUE(run->Tap(kSkip));
    bool losePageSeen = false;
    ASSERT_TRUE(run->RunUntil([&] {
        losePageSeen = losePageSeen || run->PageOn(PageType::LosePage);
        return run->PageOn(PageType::WiningPage);
    }, 400));
    EXPECT_FALSE(losePageSeen);
    EXPECT_EQ(Game().CauseName(), "skip");
    EXPECT_EQ(Saved(Key::NextLevel, 0), 2);
}

// The play page's replay reloads the level in play at once, without the loading page, and the reloaded
// level opens on the play page with its characters standing.
TEST_F(GameFlowScenarioTest, ReplayReloadsTheLevelAtOnceOntoThePlayPage) {
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_TRUE(run->Tap(kPlay));
    const GameController* before = &Game();
    ASSERT_TRUE(run->Tap("Framework/Canvas/Play/Replay"));
    bool loadingPageSeen = false;
    ASSERT_TRUE(run->RunUntil([&] {
        loadingPageSeen = loadingPageSeen || run->LoadingPageShown();
        return GameController::instance.Get() && GameController::instance.Get() != before;
    }, 200));
    run->engine.RunFrames(5);
    EXPECT_FALSE(loadingPageSeen);
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 1);
    EXPECT_TRUE(run->PageOn(PageType::PlayPage));
    EXPECT_FALSE(run->PageOn(PageType::MainMenuPage));
    EXPECT_FALSE(run->engine.FindObjectOfType<PlayerControlle>()->IsActive());
    EXPECT_EQ(Game().Outcome(), LevelOutcome::None);
}

// Retry reloads the level in play, not the saved one: a run started at build index 3 (as --level does)
// with the saved level at 1 retries index 3, and the saved level stays 1.
TEST_F(GameFlowScenarioTest, RetryReloadsTheLevelInPlayNotTheSavedOne) {
    run.reset();
    {
        platform::Engine setup;
        setup.Get<platform::Prefs>().SetInt(Key::NextLevel, 1);
    }
    run = std::make_unique<GameRun>();
    run->engine.FindObjectOfType<KilnCore::Session::SessionController>()->StartAtLevel(3);
    ASSERT_TRUE(run->WaitForLevel());
    ASSERT_EQ(run->scenes().ActiveSceneIndex(), 3);
    ASSERT_TRUE(run->Tap(kPlay));
    Game().PlayerLose(LoseCause::Share);
    ASSERT_TRUE(run->RunUntil([&] { return run->PageOn(PageType::LosePage); }, 200));
    EXPECT_EQ(Label("Framework/Canvas/Lose/Panel/Message"), "The rival holds more\nof the board.");
    ASSERT_TRUE(run->Tap(kRetry));
    ASSERT_TRUE(run->WaitForLevel());
    EXPECT_EQ(run->scenes().ActiveSceneIndex(), 3);
    EXPECT_EQ(Saved(Key::NextLevel, 0), 1);
}

// The win page's coin count-up: 1 to 20 on twenty successive physics steps, then the amount less 20.
TEST_F(GameFlowScenarioTest, TheCoinCountUpCountsTwentyStepsThenShowsTheRest) {
    ASSERT_TRUE(run->WaitForLevel());
    PlayAndSkipToWin();
    WinPage& page = *run->engine.FindObjectOfType<WinPage>();
    const std::string amount = "Framework/Canvas/Win/Panel/Reward/Amount";
    page.AnimateCoins(1000);
    EXPECT_EQ(Label(amount), "1");  // the first step runs inside the call
    for (int shown = 2; shown <= WinPage::kCountUpSteps; ++shown) {
        run->engine.Step();  // one physics step a frame at the run's 0.02 s
        EXPECT_EQ(Label(amount), std::to_string(shown));
    }
    run->engine.Step();
    EXPECT_EQ(Label(amount), "980");
}

}  // namespace
}  // namespace scenario
