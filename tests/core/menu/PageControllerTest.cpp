/*
 * Steps an engine at a fixed 0.1 s a frame, so that the course of a page transition can be counted
 * in frames. The fixture makes inactive page objects under one root, lists them in pending, and
 * wakes a PageController only after its fields are filled in. The tests then call TurnPageOn and
 * TurnPageOff and follow a page through its active flag, isOn, targetState and the captured log.
 * The controller registers itself in a static instance that outlives a test, so the fixture clears
 * it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/menu/Page.h"
#include "core/menu/PageController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"

namespace KilnCore::Menu {
namespace {

// On and Off each take 0.3 s to play through; at 0.1 s a frame a transition needs three frames.
constexpr const char* kPageAnimation = R"({
  "parameters": [{"name": "on", "type": "bool"}],
  "states": [{"name": "Off", "length": 0.3}, {"name": "On", "length": 0.3}],
  "default": "Off",
  "transitions": [{"from": "Off", "to": "On", "conditions": [{"parameter": "on", "is": true}]},
                  {"from": "On", "to": "Off", "conditions": [{"parameter": "on", "is": false}]}]})";

// The frame counts expected in the tests hold only for this step length.
platform::EngineConfig TenthSecondFrames() {
    platform::EngineConfig config;
    config.fixedDelta = 0.1f;
    return config;
}

class PageControllerTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so the instance is cleared while the engine
    // still exists. A controller left registered would make the next test's controller destroy its
    // own object.
    ~PageControllerTest() override { PageController::instance.Reset(); }

    // A page as a child of the controller's object, inactive like every page of a scene.
    Page& AddPage(const PageType type, const bool animated, const bool withAnimator = true) {
        platform::SceneObject& object = engine.CreateObject("Page " + PageTypeName(type), &root.transform());
        // Off before the components are added, so type and useAnimation are set by the time the
        // page first comes on.
        object.SetActive(false);
        // With withAnimator false the page still asks for animation below but has no Animator, the
        // mismatch the warning test needs.
        if (animated && withAnimator) {
            std::string error;
            object.AddComponent<platform::Animator>().SetController(std::make_shared<platform::AnimatorController>(
                platform::AnimatorController::FromJson(kPageAnimation, &error)));
        }
        Page& page = object.AddComponent<Page>();
        page.type = type;
        page.useAnimation = animated;
        return page;
    }

    // The controller wakes when its object comes on, with its scene fields set, as a scene builds it.
    PageController& MakeController(const bool debug = true, const PageType entry = PageType::None) {
        return MakeControllerOn(root, debug, entry);
    }
    // Takes the holder as a parameter so that one test can build several controllers in turn, each
    // on its own object. The holder has to be off while the fields are filled in, because
    // switching it on is what makes the controller use them.
    PageController& MakeControllerOn(platform::SceneObject& holder, const bool debug, const PageType entry) {
        holder.SetActive(false);
        PageController& c = holder.AddComponent<PageController>();
        c.debug = debug;
        c.entryPage = entry;
        // pending is not emptied here, so a second controller made in the same test gets the same
        // pages unless the test sets the list again.
        for (Page* p : pending) c.pages.emplace_back(p);
        holder.SetActive(true);
        return c;
    }

    PageController& Build(std::initializer_list<Page*> pages, const bool debug = true) {
        pending = pages;
        return MakeController(debug);
    }

    // Declared before root, whose initializer creates an object in this engine.
    platform::Engine engine{TenthSecondFrames()};
    platform::SceneObject& root = engine.CreateObject("Menu");
    // Non-owning pointers to the pages that the next controller will be given.
    std::vector<Page*> pending;
};

// No engine step is taken here, so the results of turning on and off must both be in place when
// the calls return.
TEST_F(PageControllerTest, APageWithoutAnimationSwitchesWithinTheCall) {
    Page& play = AddPage(PageType::PlayPage, false);
    PageController& c = Build({&play});
    c.TurnPageOn(PageType::PlayPage);
    EXPECT_TRUE(play.gameObject().ActiveSelf());
    EXPECT_TRUE(c.PageIsOn(PageType::PlayPage));
    EXPECT_EQ(play.targetState(), "");  // no animated transition has run
    c.TurnPageOff(PageType::PlayPage);
    EXPECT_FALSE(play.gameObject().ActiveSelf());
    EXPECT_FALSE(c.PageIsOn(PageType::PlayPage));
}

TEST_F(PageControllerTest, AnAnimatedPageIsOnOnlyOnceItsStateHasPlayedThrough) {
    platform::LogCapture log;
    Page& loading = AddPage(PageType::Loading, true);
    PageController& c = Build({&loading});
    c.TurnPageOn(PageType::Loading);
    EXPECT_TRUE(loading.gameObject().ActiveSelf());
    EXPECT_EQ(loading.targetState(), "On");  // set within the call
    int frames = 0;
    // The limit of 20 frames makes a page that never comes on fail the count below instead of
    // hanging the test.
    while (!c.PageIsOn(PageType::Loading) && frames < 20) {
        engine.Step();
        ++frames;
        // Checked after the step, which leaves out the frame that completes the transition: there
        // isOn turns true and targetState is already back to None.
        if (!loading.isOn()) {
            EXPECT_EQ(loading.targetState(), "On");
        }
    }
    EXPECT_EQ(frames, 4);  // the state is entered in the first frame's late update, done after three
    EXPECT_EQ(loading.targetState(), "None");
    EXPECT_TRUE(log.Contains("[Page]: Page [Loading] finished transitioning to <color=#0f0>on</color>."));

    // Off: isOn stays true for the whole off-transition, then the page deactivates itself.
    c.TurnPageOff(PageType::Loading);
    EXPECT_EQ(loading.targetState(), "Off");
    // Turning off takes four frames as well: after three the page is still on and active, and the
    // fourth finishes it.
    engine.RunFrames(3);
    EXPECT_TRUE(c.PageIsOn(PageType::Loading));
    EXPECT_TRUE(loading.gameObject().ActiveSelf());
    engine.Step();
    EXPECT_FALSE(c.PageIsOn(PageType::Loading));
    EXPECT_FALSE(loading.gameObject().ActiveSelf());
    EXPECT_TRUE(log.Contains("[Page]: Page [Loading] finished transitioning to <color=#f00>off</color>."));
}

TEST_F(PageControllerTest, TurningOffWhileTurningOnNeverBecomesOn) {
    Page& loading = AddPage(PageType::Loading, true);
    PageController& c = Build({&loading});
    c.TurnPageOn(PageType::Loading);
    // One frame of the four, so the off call comes in the middle of the on-transition.
    engine.Step();
    c.TurnPageOff(PageType::Loading);
    // Ten frames outlast either transition, so an on-transition that was still running would show
    // up in isOn.
    for (int i = 0; i < 10; ++i) {
        engine.Step();
        EXPECT_FALSE(loading.isOn());
    }
    EXPECT_FALSE(loading.gameObject().ActiveSelf());
}

TEST_F(PageControllerTest, TurnPageOnOfAFinishedOnPageCompletesWithinTheCall) {
    platform::LogCapture log;
    Page& loading = AddPage(PageType::Loading, true);
    PageController& c = Build({&loading});
    c.TurnPageOn(PageType::Loading);
    engine.RunFrames(5);
    // Drops the lines of the first transition, so the count below covers only the repeated call.
    log.Clear();
    c.TurnPageOn(PageType::Loading);
    EXPECT_EQ(loading.targetState(), "None");
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PageControllerTest, TurnPageOffTurnsTheOnPageOnAtOnceUnlessNoneOrWaitingForExit) {
    Page& menu = AddPage(PageType::MainMenuPage, true);
    Page& play = AddPage(PageType::PlayPage, false);
    Page& lose = AddPage(PageType::LosePage, false);
    PageController& c = Build({&menu, &play, &lose});
    c.TurnPageOn(PageType::MainMenuPage);
    engine.RunFrames(5);

    // None as the off page cancels the whole call, including its second argument.
    c.TurnPageOff(PageType::None, PageType::PlayPage);  // nothing at all
    EXPECT_FALSE(play.gameObject().ActiveSelf());

    // Without the third argument nothing waits: the menu has only begun to turn off when the
    // unanimated play page is already on, so both are active for a few frames.
    c.TurnPageOff(PageType::MainMenuPage, PageType::PlayPage);  // both at once
    EXPECT_TRUE(play.isOn());
    EXPECT_EQ(menu.targetState(), "Off");

    // An inactive off page is not animated and keeps its isOn; the on page still comes on.
    c.TurnPageOff(PageType::PlayPage);
    c.TurnPageOff(PageType::PlayPage, PageType::LosePage);
    EXPECT_FALSE(play.isOn());
    EXPECT_TRUE(lose.isOn());
    // The menu has been turning off since the call that brought play on; five frames cover the
    // four it needs.
    engine.RunFrames(5);
    EXPECT_FALSE(menu.gameObject().ActiveSelf());

    // With the exit wait the on page follows only when the off page has finished.
    c.TurnPageOn(PageType::MainMenuPage);
    engine.RunFrames(5);
    // The lose page is still on from the step above; this leaves the menu as the only page on
    // before the wait is tried.
    c.TurnPageOff(PageType::LosePage);
    c.TurnPageOff(PageType::MainMenuPage, PageType::PlayPage, true);
    int frames = 0;
    // The condition is tested before each step, so as long as play is inactive the menu must still
    // be in transition. Play comes on in the fourth frame, the same one that ends the menu's
    // off-transition.
    while (!play.gameObject().ActiveSelf() && frames < 20) {
        EXPECT_NE(menu.targetState(), "None");
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(menu.targetState(), "None");
    EXPECT_FALSE(menu.gameObject().ActiveSelf());
}

TEST_F(PageControllerTest, UnknownTypesAndDuplicatesWarnOnlyWithDebug) {
    for (const bool debug : {true, false}) {
        // Both passes share one engine, so the controller of the first is still registered when
        // the second begins. The new one would destroy itself if the instance were not cleared.
        PageController::instance.Reset();
        // A capture for each pass, so the silent pass does not see the lines of the one before.
        platform::LogCapture log;
        Page& a = AddPage(PageType::PlayPage, false);
        Page& b = AddPage(PageType::PlayPage, false);
        // The duplicate warning quotes the object's name, and AddPage gives both pages the same
        // one.
        b.gameObject().SetName("Second");
        pending = {&a, &b};
        PageController& c = MakeControllerOn(engine.CreateObject("Controller"), debug, PageType::None);
        c.TurnPageOn(PageType::WiningPage);
        c.TurnPageOff(PageType::WiningPage);
        EXPECT_FALSE(c.PageIsOn(PageType::WiningPage));
        c.TurnPageOn(PageType::None);
        c.TurnPageOff(PageType::None);
        c.TurnPageOn(PageType::PlayPage);
        EXPECT_TRUE(a.isOn());
        EXPECT_FALSE(b.gameObject().ActiveSelf());  // the first page of a type wins
        if (!debug) {
            EXPECT_TRUE(log.Lines().empty());
            EXPECT_TRUE(log.Warnings().empty());
            continue;
        }
        const std::string p = "[Page Controller]: ";
        EXPECT_TRUE(log.Contains(p + "Registered new page [PlayPage]."));
        EXPECT_TRUE(log.Contains(p + "You are trying to register a page [PlayPage] that has already been "
                                     "registered: <color=#f00>Second</color>."));
        EXPECT_TRUE(log.Contains(p + "You are trying to turn a page on [WiningPage] that has not been registered."));
        EXPECT_TRUE(log.Contains(p + "You are trying to turn a page off [WiningPage] that has not been registered."));
        EXPECT_TRUE(log.Contains(p + "You are trying to detect if a page is on [WiningPage], but it has not been "
                                     "registered."));
        // One for the duplicate page, and one each for turning on, turning off and asking about
        // the unregistered type.
        EXPECT_EQ(log.Warnings().size(), 4u);  // None passes silently
    }
}

TEST_F(PageControllerTest, AnAnimatedPageWithoutAnimatorWarnsAndSwitchesAtOnce) {
    platform::LogCapture log;
    Page& broken = AddPage(PageType::LosePage, true, false);
    // The controller's debug flag is off, yet the warning is expected: it carries the page's own
    // prefix and does not depend on that flag.
    PageController& c = Build({&broken}, false);
    c.TurnPageOn(PageType::LosePage);
    EXPECT_TRUE(log.Contains("[Page]: You opted to animate page [LosePage], but no Animator component exists on "
                             "the object."));
    EXPECT_TRUE(broken.isOn());
    c.TurnPageOff(PageType::LosePage);
    EXPECT_FALSE(broken.gameObject().ActiveSelf());
    EXPECT_FALSE(broken.isOn());
}

TEST_F(PageControllerTest, EntryPageAndASecondControllerThatDestroysItself) {
    Page& menu = AddPage(PageType::MainMenuPage, false);
    pending = {&menu};
    // The entry page comes on while the controller wakes, so it is on before any frame has run.
    PageController& first = MakeController(true, PageType::MainMenuPage);
    EXPECT_TRUE(menu.isOn());
    EXPECT_TRUE(first.gameObject().SurvivesLoads());
    platform::SceneObject& other = engine.CreateObject("Other");
    // A Ref tests false once its object is destroyed, so it can be checked after the step, when
    // the plain reference must no longer be used.
    const platform::Ref<platform::SceneObject> otherRef(other);
    other.AddComponent<PageController>();
    engine.Step();
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(PageController::instance.Get(), &first);
}

}  // namespace
}  // namespace KilnCore::Menu
