/*
 * Serves the buttons shown during play, reaching the page, scene and match controllers through
 * their singletons. Each call is skipped if its controller is absent. Awake claims the shared
 * instance through which other code finds this page.
 */
#include "ui/PlayPage.h"

#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "core/menu/PageFields.h"
#include "platform/data/Registration.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Singleton.h"

using KilnCore::Menu::PageType;

platform::Ref<PlayPage> PlayPage::instance;

void PlayPage::Awake() { platform::ClaimGameSingleton(instance, *this); }

void PlayPage::Replay() {
    if (auto* pages = KilnCore::Menu::PageController::instance.Get()) pages->TurnPageOn(PageType::PlayPage);
    // Loads the scene that is already active, which restarts the level. Passing PageType::None
    // names no loading page, unlike the lose page's retry.
    if (auto* loader = KilnCore::Scene::SceneController::instance.Get())
        loader->Load(engine().Get<platform::SceneManager>().ActiveSceneIndex(), PageType::None, false);
}

void PlayPage::Skip() {
    if (GameController* game = GameController::instance.Get()) game->PlayerWin(WinCause::Skip);
}

void PlayPage::OnPlayerConnected() {}

BOARDCUT_REGISTER_COMPONENT(PlayPage, "PlayPage") {
    KilnCore::Menu::DescribePageFields(type)
        .Method("Replay", &PlayPage::Replay)
        .Method("Skip", &PlayPage::Skip)
        .Method("OnPlayerConnected", &PlayPage::OnPlayerConnected);
}
