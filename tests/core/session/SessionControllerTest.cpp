/*
 * Plays the game's start from scene 0 and checks which level SessionController loads, what it
 * reads from the saved settings and how it measures the frame rate. A test first writes any
 * settings it needs, then makes an engine and calls RunStart, which steps until the first level is
 * in and its load is complete. The settings live in a temporary folder that outlasts a single
 * engine, so one test can play two runs in a row.
 */
#include <gtest/gtest.h>

#include "core/FrameworkScenes.h"
#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "core/session/SessionController.h"
#include "match/Key.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/prefs/TempDataFolder.h"

namespace KilnCore::Session {
namespace {

platform::EngineConfig TenthSecondFrames() {
    platform::EngineConfig config;
    config.fixedDelta = 0.1f;
    return config;
}

class SessionControllerTest : public ::testing::Test {
protected:
    SessionControllerTest() { testing::WriteFrameworkScenes(assets, true, false); }
    // The engine is local to each test and already gone here; the static instances are what would
    // carry over to the next test.
    ~SessionControllerTest() override {
        SessionController::instance.Reset();
        Scene::SceneController::instance.Reset();
        Menu::PageController::instance.Reset();
    }
    // A run from the start scene until the first level is in and the loading page has gone.
    void RunStart(platform::Engine& engine) {
        platform::SceneManager& scenes = engine.Get<platform::SceneManager>();
        ASSERT_EQ(scenes.OpenAssets(assets.Folder()), "");
        ASSERT_EQ(scenes.LoadSceneNow(0), "");
        // The scene index is tested first because SceneIsLoading alone may still be false before
        // the session has asked for its level. Forty steps bound the wait if no level arrives.
        for (int i = 0; i < 40 && (scenes.ActiveSceneIndex() == 0 || Scene::SceneController::instance->SceneIsLoading());
             ++i)
            engine.Step();
    }

    platform::testing::TempDataFolder data;
    platform::testing::TestAssets assets;
};

TEST_F(SessionControllerTest, AFreshStoreStartsTheRunAtBuildIndexOneBehindTheLoadingPage) {
    platform::LogCapture log;
    platform::Engine engine(TenthSecondFrames());
    // Cut to whole seconds like sessionStartTime, so the start cannot come out earlier than this;
    // the upper bound allows two seconds for the run.
    const std::int64_t before = platform::Time::UtcNowMilliseconds() / 1000;
    RunStart(engine);
    EXPECT_EQ(engine.Get<platform::SceneManager>().ActiveSceneIndex(), 1);
    EXPECT_TRUE(log.Contains("Loaded"));
    SessionController& session = *SessionController::instance;
    EXPECT_GE(session.sessionStartTime(), before);
    EXPECT_LE(session.sessionStartTime(), before + 2);
    EXPECT_EQ(session.reachLevel(), 1);
    EXPECT_TRUE(session.gameObject().SurvivesLoads());
    EXPECT_NEAR(session.fps(), 10.0f, 0.01f);  // 10 frames per game second at 0.1 s a frame
}

TEST_F(SessionControllerTest, TheSavedLevelIsLoadedAndALaterSessionRemovesItself) {
    {
        // Acts as an earlier run and is closed before the next engine opens, so the values must
        // come back from the store. They differ to tell the two keys apart: 3 is the scene to
        // load, 7 the level reported by reachLevel.
        platform::Engine engine(TenthSecondFrames());
        engine.Get<platform::Prefs>().SetInt(Key::NextLevel, 3);
        engine.Get<platform::Prefs>().SetInt(Key::LevelUI, 7);
    }
    platform::Engine engine(TenthSecondFrames());
    RunStart(engine);
    EXPECT_EQ(engine.Get<platform::SceneManager>().ActiveSceneIndex(), 3);
    EXPECT_EQ(SessionController::instance->reachLevel(), 7);

    // Created after the first session has finished its start, so a "Loaded" line in it could come
    // only from the copy.
    platform::LogCapture log;
    platform::SceneObject& copy = engine.CreateObject("Another session");
    const platform::Ref<platform::SceneObject> copyRef(copy);
    copy.AddComponent<SessionController>();
    engine.RunFrames(3);
    EXPECT_FALSE(copyRef);
    EXPECT_FALSE(log.Contains("Loaded"));
    EXPECT_FALSE(Scene::SceneController::instance->SceneIsLoading());
}

TEST_F(SessionControllerTest, TheFrameRateStopsAtTheFirstLossOfFocusAndRisesWhileTimeStands) {
    platform::Engine engine(TenthSecondFrames());
    RunStart(engine);
    SessionController& session = *SessionController::instance;
    // The rate is frames over game time. With game time stopped only the frame count grows, so the
    // value climbs.
    engine.time().SetTimeScale(0.0f);
    const float running = session.fps();
    engine.RunFrames(5);
    EXPECT_GT(session.fps(), running);
    engine.SendApplicationFocus(false);
    const float paused = session.fps();
    engine.SendApplicationFocus(true);  // regaining focus changes nothing
    engine.RunFrames(5);
    // Exact equality is meant: five more frames at a standstill would have raised a rate that was
    // still being measured.
    EXPECT_EQ(session.fps(), paused);
}

}  // namespace
}  // namespace KilnCore::Session
