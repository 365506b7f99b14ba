/*
 * Draws and credits the coins of a win when the page is enabled, then leads on to the next level
 * when the player continues. The drawn amount is kept in a member because the label, the coin
 * balance and the finish report must agree on it. Each manager is reached through its singleton
 * and skipped if it is absent.
 */
#include "ui/WinPage.h"

#include <string>

#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "match/CoinsManager.h"
#include "match/GameController.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "core/menu/PageFields.h"
#include "platform/data/Registration.h"
#include "platform/ui/Text.h"
#include "ui/CauseMessage.h"

using KilnCore::Menu::PageController;
using KilnCore::Menu::PageType;

void WinPage::OnEnable() {
    // The + 1 keeps kRewardMax itself a possible draw, since Range stops short of its upper bound.
    m_CollectedCoins = engine().random().Range(kRewardMin, kRewardMax + 1);
    if (CoinsManager* coins = CoinsManager::instance.Get()) coins->AddCoins(m_CollectedCoins);
    ShowCoins(m_CollectedCoins);
    ShowCauseMessage(messageText.Get());
}

void WinPage::Continue() {
    const GameController* game = GameController::instance.Get();
    // Without a GameController the next level falls back to 1.
    const int next = game ? game->NextLevel() : 1;
    engine().Get<platform::Analytics>().GameFinished(true, static_cast<double>(m_CollectedCoins), std::to_string(next));
    PageController* pages = PageController::instance.Get();
    if (pages) pages->TurnPageOn(PageType::MainMenuPage);
    if (auto* loader = KilnCore::Scene::SceneController::instance.Get()) loader->Load(next, PageType::Loading, false);
    if (pages) pages->TurnPageOff(PageType::WiningPage, PageType::None, false);
}

void WinPage::AnimateCoins(const int _amount) { StartRoutine(CountUp(_amount), "AnimateCoins"); }

platform::Routine WinPage::CountUp(const int _amount) {
    for (int i = 1; i <= kCountUpSteps; ++i) {
        ShowCoins(i);
        // Each number stays up until the next physics step; without this wait the loop would
        // finish at once and no count would be seen.
        co_await platform::NextPhysicsStep{};
    }
    ShowCoins(_amount - kCountUpSteps);
}

void WinPage::ShowCoins(const int _value) {
    if (platform::Text* label = coinsText.Get()) label->text = std::to_string(_value);
}

BOARDCUT_REGISTER_COMPONENT(WinPage, "WinPage") {
    KilnCore::Menu::DescribePageFields(type)
        .Field("coinsText", &WinPage::coinsText)
        .Field("messageText", &WinPage::messageText)
        .Method("Continue", &WinPage::Continue)
        .Method("AnimateCoins", &WinPage::AnimateCoins);
}
