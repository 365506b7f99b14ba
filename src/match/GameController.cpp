#include "match/GameController.h"

#include <string>

#include "characters/PlayerControlle.h"
#include "core/menu/PageController.h"
#include "match/Key.h"
#include "platform/analytics/Analytics.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Singleton.h"

using KilnCore::Menu::PageController;
using KilnCore::Menu::PageType;

platform::Ref<GameController> GameController::instance;

void GameController::Awake() { platform::ClaimGameSingleton(instance, *this); }

void GameController::Start() { StartRoutine(StartSequence(), "StartSequence"); }

platform::Routine GameController::StartSequence() {
    pageController = PageController::instance;
    const platform::Prefs& prefs = engine().Get<platform::Prefs>();
    m_NextLevel = prefs.GetInt(Key::NextLevel, 1);
    levelUI = prefs.GetInt(Key::LevelUI, 1);
    // Normally the level in play is the saved one. When it is not (started with --level, or a saved index
    // this build no longer has), a win advances from the level actually played.
    const int active = engine().Get<platform::SceneManager>().ActiveSceneIndex();
    if (active >= 1 && active != m_NextLevel) m_NextLevel = active;
    co_await platform::WaitSeconds{kStartWait};
}

void GameController::Update() {
    const platform::Input& input = engine().Get<platform::Input>();
    if (input.GetKeyDown(platform::Key::A))
        engine().time().SetTimeScale(0.0f);
    else if (input.GetKeyDown(platform::Key::S))
        engine().time().SetTimeScale(1.0f);
}

void GameController::StartTheGame() {
    engine().Get<platform::Analytics>().GameStarted(std::to_string(m_NextLevel));
    Active(true);
    if (PageController* pages = pageController.Get()) pages->TurnPageOff(PageType::MainMenuPage, PageType::PlayPage, false);
    onGameStarted.Invoke();
}

void GameController::PlayerLose(const LoseCause _cause) {
    ++loseCalls;
    if (!EndLevel(LevelOutcome::Lost)) return;
    loseCause = _cause;
    StartRoutine(LoseSequence(), "LoseSequence");
}

void GameController::PlayerWin(const WinCause _cause) {
    ++winCalls;
    if (_cause == WinCause::Skip && outcome == LevelOutcome::Lost) {
        // The player gives the lost level up as skipped: paid and advanced like any win. The lose
        // sequence, if still under way, must not put the lose page up over it.
        StopRoutine("LoseSequence");
        outcome = LevelOutcome::None;
        loseCause.reset();
    }
    if (!EndLevel(LevelOutcome::Won)) return;
    winCause = _cause;
    StartRoutine(WinSequence(), "WinSequence");
}

std::string_view GameController::CauseName() const {
    if (winCause) return platform::EnumToName(*winCause);
    if (loseCause) return platform::EnumToName(*loseCause);
    return {};
}

std::string_view GameController::CauseSentence() const {
    if (winCause) return ::CauseSentence(*winCause);
    if (loseCause) return ::CauseSentence(*loseCause);
    return {};
}

bool GameController::InPlay() const {
    const PlayerControlle* p = player.Get();
    return p && p->IsActive() && outcome == LevelOutcome::None;
}

bool GameController::EndLevel(const LevelOutcome _outcome) {
    if (outcome != LevelOutcome::None) return false;
    outcome = _outcome;
    return true;
}

platform::Routine GameController::LoseSequence() {
    co_await platform::WaitSeconds{kLoseDelay};
    if (PageController* pages = pageController.Get()) pages->TurnPageOff(PageType::PlayPage, PageType::LosePage, false);
    Active(false);
}

platform::Routine GameController::WinSequence() {
    co_await platform::WaitSeconds{kWinStopDelay};
    Active(false);
    if (PlayerControlle* p = player.Get()) p->Dance();
    co_await platform::WaitSeconds{kWinStepDelay};
    const int scenes = engine().Get<platform::SceneManager>().SceneCount();
    // After the last level scene comes the first again; so does a saved index the build no longer has.
    SetNextLevel(m_NextLevel >= scenes - 1 || m_NextLevel < 1 ? 1 : m_NextLevel + 1);
    onLevelWon.Invoke();
    co_await platform::WaitSeconds{kWinStepDelay};
    if (PageController* pages = pageController.Get()) pages->TurnPageOff(PageType::PlayPage, PageType::WiningPage, false);
}

void GameController::Active(const bool _active) {
    if (PlayerControlle* p = player.Get()) p->Active(_active);
}

void GameController::SetNextLevel(const std::int32_t _value) {
    m_NextLevel = _value;
    if (levelUI < INT32_MAX) ++levelUI;  // a shown number past the integer's range would be undefined
    platform::Prefs& prefs = engine().Get<platform::Prefs>();
    prefs.SetInt(Key::NextLevel, m_NextLevel);
    prefs.SetInt(Key::LevelUI, levelUI);
}

BOARDCUT_REGISTER_COMPONENT(GameController, "GameController") {
    type.Field("player", &GameController::player)
        .Field("onGameStarted", &GameController::onGameStarted)
        .Field("onLevelWon", &GameController::onLevelWon)
        .Method("StartTheGame", &GameController::StartTheGame)
        .Method("PlayerWin", &GameController::PlayerWin)
        .Method("PlayerLose", &GameController::PlayerLose);
}
