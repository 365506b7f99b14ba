/*
 * Checks how DataController clamps and stores scores and keeps the highest one in Prefs, first
 * through direct writes and then through the TestData helper.
 */
#include <gtest/gtest.h>

#include "core/data/DataController.h"
#include "core/data/TestData.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempDataFolder.h"

namespace KilnCore::Data {
namespace {

TEST(DataControllerTest, ScoresAreNeverNegativeAndOnlyAHigherOneRaisesTheHighScore) {
    platform::testing::TempDataFolder folder;
    platform::Engine engine;
    DataController& data = engine.CreateObject("Data").AddComponent<DataController>();
    EXPECT_EQ(DataController::instance.Get(), &data);
    EXPECT_EQ(data.Score(), 0);
    EXPECT_EQ(data.Highscore(), 0);
    struct Case {
        int write, score, highscore;
    };
    // The writes build on one another: after 11, the write of 3 lowers the score but leaves the
    // high score at 11.
    for (const Case c : {Case{-5, 0, 0}, Case{10, 10, 10}, Case{10, 10, 10}, Case{11, 11, 11}, Case{3, 3, 11}}) {
        data.SetScore(c.write);
        EXPECT_EQ(data.Score(), c.score) << c.write;
        EXPECT_EQ(data.Highscore(), c.highscore) << c.write;
    }
    EXPECT_EQ(engine.Get<platform::Prefs>().GetInt(DataController::DATA_HIGHSCORE), 11);

    TestData& test = engine.CreateObject("Test").AddComponent<TestData>();
    test.data = platform::Ref<DataController>(data);
    // Adds to the current score: 3 + 20 = 23, which beats 11.
    test.TestAddScore(20);
    EXPECT_EQ(data.Highscore(), 23);
    test.TestResetScore();
    EXPECT_EQ(data.Score(), 0);
    // The static instance outlives this engine, so it is cleared by hand.
    DataController::instance.Reset();
}

}  // namespace
}  // namespace KilnCore::Data
