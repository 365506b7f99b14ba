/*
 * Fills in the reason for the loss when the page comes on, and leads the player out through one of
 * two buttons. Retry and Skip both turn another page on before turning this one off.
 */
#include "ui/LosePage.h"

#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "platform/core/Engine.h"
#include "core/menu/PageFields.h"
#include "platform/data/Registration.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"
#include "ui/CauseMessage.h"

using KilnCore::Menu::PageController;
using KilnCore::Menu::PageType;

void LosePage::OnEnable() {
    // Overriding replaces the base step, so it has to be called here explicitly.
    Page::OnEnable();
    ShowCauseMessage(messageText.Get());
}

void LosePage::Retry() {
    PageController* pages = PageController::instance.Get();
    if (pages) pages->TurnPageOn(PageType::MainMenuPage);
    // The reload does not depend on the page controller: without one, only the page changes are
    // skipped.
    if (auto* loader = KilnCore::Scene::SceneController::instance.Get())
        loader->Load(engine().Get<platform::SceneManager>().ActiveSceneIndex(), PageType::Loading, true);
    if (pages) pages->TurnPageOff(PageType::LosePage, PageType::None, false);
}

void LosePage::Skip() {
    PageController* pages = PageController::instance.Get();
    if (!pages) return;
    pages->TurnPageOn(PageType::PlayPage);
    pages->TurnPageOff(PageType::LosePage, PageType::None, false);
}

BOARDCUT_REGISTER_COMPONENT(LosePage, "LosePage") {
    KilnCore::Menu::DescribePageFields(type)
        .Field("messageText", &LosePage::messageText)
        .Method("Retry", &LosePage::Retry)
        .Method("Skip", &LosePage::Skip);
}
