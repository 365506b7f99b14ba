/*
 * Runs SceneController and PageController together on scene files written to a test folder. The
 * fixture loads scene 0, which brings both controllers in, and the tests then call Load by index
 * or by type and step the engine. A load without a page is over after one step; one behind the
 * loading page first waits for the page to come on and later holds it for a real second. Progress
 * is read from SceneIsLoading, the active scene and the log. Both controllers survive scene loads
 * in static instances, which are cleared after each test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/FrameworkScenes.h"
#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneManager.h"

namespace KilnCore::Scene {
namespace {

using Menu::PageController;
using Menu::PageType;

platform::EngineConfig TenthSecondFrames() {
    platform::EngineConfig config;
    config.fixedDelta = 0.1f;
    return config;
}

class SceneControllerTest : public ::testing::Test {
protected:
    // The default argument lets the test framework build the fixture without arguments, while the
    // quiet fixture passes false. The checks are EXPECT because ASSERT returns from the function,
    // which does not compile in a constructor.
    explicit SceneControllerTest(const bool debug = true) {
        testing::WriteFrameworkScenes(assets, false, debug);
        EXPECT_EQ(scenes.OpenAssets(assets.Folder()), "");
        // Takes effect without a step, so both instances are set when the next lines read them.
        // The plain pointers stay good later because the controllers' objects survive loads.
        EXPECT_EQ(scenes.LoadSceneNow(0), "");
        controller = SceneController::instance.Get();
        pages = PageController::instance.Get();
    }
    ~SceneControllerTest() override {
        SceneController::instance.Reset();
        PageController::instance.Reset();
    }
    bool Loading() const { return pages->PageIsOn(PageType::Loading); }

    // Declared first, so it is already capturing when the constructor loads scene 0.
    platform::LogCapture log;
    platform::testing::TestAssets assets;
    platform::Engine engine{TenthSecondFrames()};
    platform::SceneManager& scenes = engine.Get<platform::SceneManager>();
    SceneController* controller = nullptr;
    PageController* pages = nullptr;
};

// Scene 0 was loaded by the fixture and not through the controller, which must stay idle and
// silent when a scene arrives that it did not ask for.
TEST_F(SceneControllerTest, TheFirstSceneLoadsWithNothingAskedFor) {
    ASSERT_NE(controller, nullptr);
    engine.RunFrames(3);
    EXPECT_FALSE(controller->SceneIsLoading());
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(controller->gameObject().SurvivesLoads());
}

TEST_F(SceneControllerTest, ALoadByIndexWithoutPageIsRequestedWithinTheCallAndReloadsTheActiveScene) {
    for (const int index : {1, 1}) {  // the second load reloads the active scene, whatever _reload says
        controller->Load(index);
        EXPECT_TRUE(controller->SceneIsLoading());
        engine.Step();  // the request takes effect at the end of this frame
        EXPECT_EQ(scenes.ActiveSceneIndex(), index);
        EXPECT_FALSE(controller->SceneIsLoading());
        // Searched for in each pass, so the reload is shown to have brought the scene's objects
        // back.
        EXPECT_NE(engine.FindObject("Thing in Level"), nullptr);
    }
    EXPECT_EQ(SceneController::instance.Get(), controller);  // survived both loads
}

TEST_F(SceneControllerTest, BehindTheLoadingPageTheSceneWaitsForThePageAndThePageStaysOneRealSecond) {
    controller->Load(2, PageType::Loading);
    int frames = 0;
    while (scenes.ActiveSceneIndex() != 2 && frames < 20) {
        engine.Step();
        ++frames;
    }
    ASSERT_EQ(scenes.ActiveSceneIndex(), 2);
    EXPECT_GE(frames, 4);  // not before the page's 0.3 s transition has played through
    EXPECT_TRUE(Loading());
    engine.time().SetTimeScale(0.0f);  // real time passes all the same
    // Measured from the first frame that shows the new scene. With game time stopped, a wait
    // counted in game time would not end, and the five-second limit in the loop would stop the
    // test.
    const double loadedAt = engine.time().RealTime();
    while (controller->SceneIsLoading() && engine.time().RealTime() - loadedAt < 5.0) engine.Step();
    // The wait can end only on a frame, so the tolerance is slightly more than one 0.1 s frame.
    EXPECT_NEAR(engine.time().RealTime() - loadedAt, 1.0, 0.11);
    EXPECT_EQ(pages->gameObject().transform().Children().size(), 1u);  // the page survived the load
    engine.time().SetTimeScale(1.0f);
    engine.RunFrames(5);
    EXPECT_FALSE(Loading());
}

TEST_F(SceneControllerTest, LoadsByTypeRefusedWithTheirWarnings) {
    const std::string p = "[Scene Controller]: ";
    controller->Load(SceneType::None);
    EXPECT_TRUE(log.Contains(p + "Scene [None] does not contain a string for a valid scene."));
    EXPECT_TRUE(log.Contains(p + "The scene you are trying to load [None] is not valid."));

    // The loading page keeps this load open over several frames, so the call below comes while it
    // is under way. A load by index carries no type, which is why the message names [None].
    controller->Load(1, PageType::Loading);  // a load by index under way refuses every load by type
    controller->Load(SceneType::Game);
    EXPECT_TRUE(log.Contains(p + "Unable to load scene [Game]. Another scene [None] is already loading."));
    // The refusal leaves the load under way alone: its page still goes off after the load.
    for (int i = 0; i < 40 && controller->SceneIsLoading(); ++i) engine.Step();
    // Forty frames are 4 s, well over the page's 0.3 s transition plus its second on screen.
    EXPECT_FALSE(controller->SceneIsLoading());
    EXPECT_EQ(scenes.ActiveSceneName(), "Level");

    SceneType told = SceneType::None;
    // Starting from None shows whether the callback ran at all. It writes to a local by reference,
    // so the scene has to land before the test returns.
    controller->Load(SceneType::Game, [&](const SceneType s) { told = s; });
    engine.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Game");
    EXPECT_EQ(told, SceneType::Game);

    log.Clear();
    controller->Load(SceneType::Game);
    EXPECT_TRUE(log.Contains(p + "You are trying to load a scene [Game] which is already active."));
    // The last argument allows the active scene to load again, which the call above was refused.
    controller->Load(SceneType::Game, [](SceneType) { throw std::runtime_error("listener"); }, true);
    engine.Step();
    EXPECT_TRUE(log.Contains(p + "Unable to respond with sceneLoadDelegate after scene [Game] loaded."));
    EXPECT_FALSE(controller->SceneIsLoading());  // the load completed all the same
}

TEST_F(SceneControllerTest, ALoadedSceneOfAnotherTypeLeavesTheLoadOpen) {
    controller->Load(SceneType::Menu);
    engine.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(controller->SceneIsLoading());
    // The page needs about four frames to come on, so Game has not been requested yet when the
    // direct load below lands after a single step.
    controller->Load(SceneType::Game, {}, false, PageType::Loading);
    scenes.LoadScene(1);  // someone else's load lands while the page turns on: "Level" is no type
    engine.Step();
    EXPECT_TRUE(log.Contains("[Scene Controller]: Scene [Level] does not contain a type for a valid scene."));
    // The scene that arrived has no type and so cannot be the Game that was asked for; the load
    // stays open.
    EXPECT_TRUE(controller->SceneIsLoading());
}

TEST_F(SceneControllerTest, ASecondControllerDestroysItsObject) {
    platform::SceneObject& other = engine.CreateObject("Other");
    const platform::Ref<platform::SceneObject> otherRef(other);
    other.AddComponent<SceneController>();
    engine.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(SceneController::instance.Get(), controller);
    controller->Load(1);
    engine.Step();
    EXPECT_FALSE(controller->SceneIsLoading());  // the first one still hears the loads
}

// The debug flag is written into the scene files, so it has to be chosen before scene 0 is loaded.
class QuietSceneControllerTest : public SceneControllerTest {
protected:
    QuietSceneControllerTest() : SceneControllerTest(false) {}
};

TEST_F(QuietSceneControllerTest, WithoutDebugNothingIsWritten) {
    controller->Load(SceneType::None);
    controller->Load(SceneType::Menu);
    // The Menu load is still open here. The three calls thus cover an invalid type, an accepted
    // load and a refused one, two of which warn when debug is on.
    controller->Load(SceneType::Game);
    engine.RunFrames(3);
    EXPECT_TRUE(log.Warnings().empty());
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace KilnCore::Scene
