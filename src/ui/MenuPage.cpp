/*
 * Shows the stored level number and passes the play button's press to the match controller. The
 * number is reread on each enable, so a level saved while the page was off appears when it
 * returns.
 */
#include "ui/MenuPage.h"

#include <string>

#include "match/GameController.h"
#include "match/Key.h"
#include "platform/core/Engine.h"
#include "core/menu/PageFields.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void MenuPage::OnEnable() {
    // 1 is the fallback handed to the store, making a first run read "LEVEL 1".
    level = engine().Get<platform::Prefs>().GetInt(Key::LevelUI, 1);
    if (platform::Text* label = LevelText.Get()) label->text = "LEVEL " + std::to_string(level);
}

void MenuPage::Play() {
    if (GameController* game = GameController::instance.Get())
        game->StartTheGame();
    else
        platform::Log::Warning("no GameController in this scene to start");
    platform::Log::Line("Play");
}

void MenuPage::OpenShopMenu(platform::Ref<platform::RectTransform>) {}

BOARDCUT_REGISTER_COMPONENT(MenuPage, "MenuPage") {
    KilnCore::Menu::DescribePageFields(type)
        .Field("LevelText", &MenuPage::LevelText)
        .Method("Play", &MenuPage::Play)
        .Method("OpenShopMenu", &MenuPage::OpenShopMenu);
}
