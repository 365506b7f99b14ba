/*
 * Checks the coin counter with its flying coins, and the level progress bar, against an engine and
 * a temporary settings store. The fixtures build their objects inside engine.Construct, so that a
 * component's fields are set before it starts. The tests then call its methods and compare what
 * the label or bar shows with what the store holds. A saved value that a component should pick up
 * has to be written before it is made.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "match/CoinsManager.h"
#include "match/Key.h"
#include "match/LevelProgress.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

TEST(CoinsTextTest, ThousandsShowTheHundredsDigit) {
    struct Case {
        std::int32_t balance;
        const char* shown;
    };
    // The digit after K is the hundreds digit, cut off and not rounded: 1234 is 1 thousand and
    // 234, giving 1K.2, and 1099 still gives 1K.0. The largest value leaves 647, hence .6. Numbers
    // below 1000 are shown plain, negative ones of any size included.
    for (const Case c : {Case{999, "999"}, Case{1000, "1K.0"}, Case{1005, "1K.0"}, Case{1050, "1K.0"},
                         Case{1065, "1K.0"}, Case{1099, "1K.0"}, Case{1100, "1K.1"}, Case{1234, "1K.2"},
                         Case{1942, "1K.9"}, Case{12345, "12K.3"}, Case{25999, "25K.9"}, Case{1000000, "1000K.0"},
                         Case{2147483647, "2147483K.6"}, Case{-1500, "-1500"}, Case{0, "0"}})
        EXPECT_EQ(CoinsManager::CoinsText(c.balance), c.shown) << c.balance;
}

class CoinsManagerTest : public ::testing::Test {
  protected:
    // The counter starts when the lambda has returned, so coinsText is already set when the loaded
    // balance is first shown.
    CoinsManager& Make() {
        CoinsManager* made = nullptr;
        engine.Construct([&] {
            platform::SceneObject& counter = engine.CreateObject("Counter");
            label = &counter.AddComponent<platform::Text>();
            made = &counter.AddComponent<CoinsManager>();
            made->coinsText = platform::Ref<platform::Text>(*label);
        });
        return *made;
    }
    // The balance is static and would otherwise carry over into the next test.
    ~CoinsManagerTest() override { CoinsManager::coins = 0; }

    platform::testing::TempDataFolder data;
    platform::Engine engine;
    platform::Text* label = nullptr;
};

TEST_F(CoinsManagerTest, TheBalanceIsLoadedShownSavedAndHeldAtTheIntegerLimits) {
    engine.Get<platform::Prefs>().SetInt(Key::Coins, 999);
    CoinsManager& coins = Make();
    EXPECT_EQ(CoinsManager::GetCoins(), 999);
    EXPECT_EQ(label->text, "999");
    // Crosses from 999 to 1000, where the label changes form while the store keeps the plain
    // number.
    coins.AddCoins(1);
    EXPECT_EQ(label->text, "1K.0");
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(Key::Coins), 1000);

    coins.SpendCoins(1500);  // no check: a negative balance is shown and stored like any other
    EXPECT_EQ(label->text, "-500");
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(Key::Coins), -500);
    EXPECT_FALSE(CoinsManager::CanSpendCoins(1));

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // From -500 the first call reaches 2147483147, which still fits; the second would go past the
    // limit and is held there.
    coins.AddCoins(kMax);
    coins.AddCoins(kMax);
    EXPECT_EQ(CoinsManager::coins, kMax);
    // The negative of kMin is one more than kMax, so it does not fit in 32 bits and cannot simply
    // be negated and added.
    coins.SpendCoins(kMin);  // spending the most negative amount adds: still held at the top
    EXPECT_EQ(CoinsManager::coins, kMax);
    // Three calls are needed to reach the bottom: the first gives 0, the second -2147483647, one
    // above kMin, and the third is held at kMin.
    coins.SpendCoins(kMax);
    coins.SpendCoins(kMax);
    coins.SpendCoins(kMax);
    EXPECT_EQ(CoinsManager::coins, kMin);
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(Key::Coins), kMin);
}

TEST_F(CoinsManagerTest, WithoutPreMadeCoinsEveryFlightIsSkipped) {
    // Make sets no coin template, so the queue starts empty and both calls below have nothing to
    // take from it.
    CoinsManager& coins = Make();
    EXPECT_TRUE(coins.coinsQueue.empty());
    coins.SpawnCoins();
    coins.Animate();
    EXPECT_TRUE(coins.coinsQueue.empty());
}

// Coins made once fly from the counter to the target and come back to the queue; none is reused in flight.
TEST_F(CoinsManagerTest, CoinsFlyToTheTargetAndReturnToTheQueue) {
    CoinsManager* coins = nullptr;
    platform::RectTransform* targetRect = nullptr;
    engine.Construct([&] {
        platform::SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::SceneObject& counter = engine.CreateObject("Counter", &canvas.transform());
        counter.AddComponent<platform::RectTransform>();
        platform::SceneObject& target = engine.CreateObject("Target", &canvas.transform());
        targetRect = &target.AddComponent<platform::RectTransform>();
        targetRect->anchoredPosition = {300, 400};
        coins = &counter.AddComponent<CoinsManager>();
        // Each coin is built by this function. It needs a RectTransform because the flight moves
        // its anchoredPosition.
        coins->animatedCoinsTemplate = std::make_shared<platform::CodePrefab>(
            "coin", [](platform::SceneObject& root) { root.AddComponent<platform::RectTransform>(); });
        coins->maxCoins = 2;
        // Equal bounds leave one possible duration, so the number of frames to wait is known.
        coins->minAnimDuration = coins->maxAnimDuration = 0.5f;
        coins->target = platform::Ref<platform::RectTransform>(*targetRect);
    });
    ASSERT_EQ(coins->coinsQueue.size(), 2u);
    // Taken while the coin is still at the front, since spawning removes it from the queue. The
    // reference stays good because coins are switched off and queued again, not destroyed.
    platform::SceneObject& first = *coins->coinsQueue.front();
    coins->SpawnCoins();
    coins->SpawnCoins();
    coins->SpawnCoins();  // both in flight: nothing to spawn
    EXPECT_TRUE(coins->coinsQueue.empty());
    EXPECT_TRUE(first.ActiveSelf());
    engine.RunFrames(40);  // past the half second of flight
    EXPECT_EQ(coins->coinsQueue.size(), 2u);
    EXPECT_FALSE(first.ActiveSelf());
    // Compared exactly: the coin ends on the target's own position and keeps it after going back
    // to the queue.
    EXPECT_EQ(first.GetComponent<platform::RectTransform>()->anchoredPosition, (platform::Vec2{300, 400}));
}

class LevelProgressTest : public ::testing::Test {
  protected:
    // A bar with `holders` numbered holders, built as a scene builds it.
    LevelProgress& Make(const int holders) {
        LevelProgress* made = nullptr;
        engine.Construct([&] {
            platform::SceneObject& root = engine.CreateObject("Progress");
            bar = &engine.CreateObject("Bar", &root.transform()).AddComponent<platform::Image>();
            // Cleared so that a further call would not mix in the holders of an earlier bar.
            images.clear();
            labels.clear();
            std::vector<platform::Ref<platform::Image>> refs;
            for (int k = 0; k < holders; ++k) {
                platform::SceneObject& holder = engine.CreateObject("Holder", &root.transform());
                images.push_back(&holder.AddComponent<platform::Image>());
                // Holders start out locked, so an unlocked look can come only from LevelProgress.
                images.back()->sprite = "lock";
                labels.push_back(&engine.CreateObject("Number", &holder.transform()).AddComponent<platform::Text>());
                refs.emplace_back(images.back());
            }
            made = &root.AddComponent<LevelProgress>();
            made->progressBar = platform::Ref<platform::Image>(*bar);
            made->unlockSprite = "unlock";
            made->lockSprite = "lock";
            made->LevelHolders = refs;
        });
        return *made;
    }
    std::string Looks() const {  // "1+ 2- 3- 4-": numbers, unlocked (+) or locked (-)
        std::string out;
        // A sprite other than "unlock" counts as locked.
        for (std::size_t k = 0; k < images.size(); ++k)
            out += (k ? " " : "") + labels[k]->text + (images[k]->sprite == "unlock" ? "+" : "-");
        return out;
    }
    // The default of -1 tells a missing key from a stored progress of 0.
    float Stored() const { return engine.Get<platform::Prefs>().GetFloat(LevelProgress::PROGRESS, -1.0f); }

    platform::testing::TempDataFolder data;
    platform::Engine engine;
    platform::Image* bar = nullptr;
    std::vector<platform::Image*> images;
    std::vector<platform::Text*> labels;
};

TEST_F(LevelProgressTest, FourHoldersFillInQuartersAndRollOverToTheNextGroup) {
    LevelProgress& progress = Make(4);
    EXPECT_EQ(Looks(), "1+ 2- 3- 4-");
    EXPECT_EQ(bar->fillAmount, 0.0f);
    // Each call unlocks one more holder and adds a quarter. The fourth finds no locked holder
    // left, so the group moves on from 1-4 to 5-8 with only its first holder unlocked and the bar
    // empty. Quarters are exact in a float, so plain equality works.
    const std::vector<std::pair<std::string, float>> expected{
        {"1+ 2+ 3- 4-", 0.25f}, {"1+ 2+ 3+ 4-", 0.5f}, {"1+ 2+ 3+ 4+", 0.75f}, {"5+ 6- 7- 8-", 0.0f}};
    for (const auto& [looks, fill] : expected) {
        progress.SetLevelProgress();
        EXPECT_EQ(Looks(), looks);
        EXPECT_EQ(bar->fillAmount, fill);
        EXPECT_EQ(Stored(), fill);
    }
    // The next group starts at 1 plus the four holders.
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(LevelProgress::FLIG), 5);
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(LevelProgress::RL), 1);
}

TEST_F(LevelProgressTest, QuitSavesAndABarWithManyHoldersDrawsAtMostFull) {
    // The step is a quarter whatever the number of holders. With six of them, five calls unlock
    // the rest without starting a new group and count 5 x 0.25 = 1.25.
    LevelProgress& progress = Make(6);
    for (int i = 0; i < 5; ++i) progress.SetLevelProgress();
    EXPECT_EQ(progress.Progress(), 1.25f);  // kept as counted
    EXPECT_EQ(bar->fillAmount, 1.0f);      // drawn within the bar
    // The last SetLevelProgress has already stored 1.25; without the deletion the check below
    // would pass even if quitting saved nothing.
    engine.Get<platform::Prefs>().DeleteKey(LevelProgress::PROGRESS);
    engine.SendApplicationQuit();
    EXPECT_EQ(Stored(), 1.25f);
}

TEST_F(LevelProgressTest, AStoredReachBeyondTheHoldersUnlocksThemAllAndHugeNumbersDoNotWrap) {
    // Nine is more than the three holders made below, so they all start unlocked.
    engine.Get<platform::Prefs>().SetInt(LevelProgress::RL, 9);
    engine.Get<platform::Prefs>().SetInt(LevelProgress::FLIG, std::numeric_limits<std::int32_t>::max());
    LevelProgress& progress = Make(3);
    // The second and third numbers are past the 32-bit limit, so the labels have to be worked out
    // in a wider type.
    EXPECT_EQ(Looks(), "2147483647+ 2147483648+ 2147483649+");
    progress.SetLevelProgress();  // past the last holder: the next group, held at the limit
    // The next group would start at the limit plus 3, so the stored number stays at the limit
    // while the reach goes back to 1.
    EXPECT_EQ(progress.FirstLevelInGroup(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(progress.ReachLevelInGroup(), 1);
}

}  // namespace
