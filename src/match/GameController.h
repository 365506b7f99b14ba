#pragma once

// match/: the match controller, level manager, coins, level progress bar and saved keys. Includes
// platform/, core/, capture/ and characters/ (the level's result and the share bars).

#include <cstdint>
#include <optional>
#include <string_view>

#include "match/EndCause.h"
#include "platform/data/Listeners.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class PlayerControlle;

namespace KilnCore::Menu {
class PageController;
}

// How a level ended, once it has.
enum class LevelOutcome { None, Won, Lost };

// Runs a level from the play button to its end: holds the saved level counters, starts play, and runs the
// win and lose sequences (the player stopped, a dance on a win, the level advanced and saved, the pages
// switched). Every report names its cause (EndCause.h). A level ends once: the first win or loss
// reported decides it, and every later report of the same level (a death during the win sequence, a
// second capture under the threshold, a boat and a block count in one capture) is counted and ignored,
// so nothing can win, pay or advance twice. The one exception is the player's own skip after a loss
// (the lose page's skip leads back to the play page for it): it turns the lost level into a skipped win.
// Keys A and S set the time scale to 0 and 1, in every build and state. Game singleton.
class GameController : public platform::Component {
public:
    static platform::Ref<GameController> instance;
    static constexpr float kStartWait = 1.0f;    // seconds after the start before nothing else happens
    static constexpr float kLoseDelay = 1.0f;    // seconds from a loss to the lose page
    static constexpr float kWinStopDelay = 0.5f; // seconds from a win to the player's dance
    static constexpr float kWinStepDelay = 1.0f; // then to the level advance, then to the win page

    // Scene-set.
    platform::Ref<PlayerControlle> player;
    platform::Listeners onGameStarted;  // also run by StartTheGame (the scene switches its rival on here)
    platform::Listeners onLevelWon;     // run when a win advances the level (the level progress bar)

    platform::Ref<KilnCore::Menu::PageController> pageController;  // the run's page controller, from start on
    std::int32_t levelUI = 1;  // the level number shown to the player; grows with every advance, never wraps

    std::int32_t NextLevel() const { return m_NextLevel; }  // build index of the level to play and load next
    void StartTheGame();  // the play button: report, the player's character on, menu page off, play page on
    void PlayerLose(LoseCause _cause);  // starts the lose sequence, unless the level has already ended
    void PlayerWin(WinCause _cause);    // starts the win sequence, unless the level has already ended
                                        // (or, for a skip, ended in a loss)

    LevelOutcome Outcome() const { return outcome; }  // how this level ended, None while it runs
    bool InPlay() const;  // the player's character in play and the level not decided yet
    std::string_view CauseName() const;      // "share", "rivalCut", ...: empty while the level runs
    std::string_view CauseSentence() const;  // what the end page tells the player; empty while it runs
    int WinCalls() const { return winCalls; }         // win reports received, the ignored ones included
    int LoseCalls() const { return loseCalls; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Active(bool _active);  // the player's character in play or not
    void SetNextLevel(std::int32_t _value);
    bool EndLevel(LevelOutcome _outcome);  // false when the level had already ended
    platform::Routine StartSequence();
    platform::Routine LoseSequence();
    platform::Routine WinSequence();

    std::int32_t m_NextLevel = 1;
    LevelOutcome outcome = LevelOutcome::None;
    std::optional<WinCause> winCause;
    std::optional<LoseCause> loseCause;
    int winCalls = 0;
    int loseCalls = 0;
};
