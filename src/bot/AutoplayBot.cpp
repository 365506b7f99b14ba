/*
 * Plays the game through a scripted finger. Think notices a new level, reports a decided one, then
 * does at most one thing: tap a button of the page on show, tap skip when the level has stalled,
 * or steer. The level's own record is replaced in Follow, while the summary and whether the finger
 * is down last across levels. Done relies on what Think has counted and on the frame noted at the
 * last report.
 */
#include "bot/AutoplayBot.h"

#include <algorithm>
#include <array>

#include "capture/GridManager.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

using KilnCore::Menu::PageController;
using KilnCore::Menu::PageType;

namespace {
constexpr std::uint64_t kEndPageWait = 600;  // frames a last level may take to put its end page up
}  // namespace

AutoplayBot::AutoplayBot(platform::Engine& engine, const std::optional<int> levels, Output output, const Mode mode)
    : engine_(engine), levels_(levels), output_(std::move(output)), mode_(mode), steering_(engine) {}

// Following and reporting come before the returns below them, so a level is counted even while a
// tap is still under way or the bot is idle.
void AutoplayBot::Think(platform::ScriptedInput& script) {
    GameController* game = GameController::instance.Get();
    Follow(game);
    if (!game) return;
    if (!level_.inPlayFrame && game->InPlay()) level_.inPlayFrame = engine_.time().FrameCount();
    if (!level_.reported && game->Outcome() != LevelOutcome::None) Report(*game);
    // The asked levels are played: no further tap, so the last end page is left up for Done to
    // see.
    if (levels_ && summary_.levels >= *levels_) return;
    if (!script.Empty()) return;  // a tap or a press still under way
    if (PressScreens(script) || mode_ == Mode::Idle) return;
    PlayerControlle* player = level_.player.Get();
    if (!player || !player->IsActive() || game->Outcome() != LevelOutcome::None) return;
    if (Stalled()) {
        // Stalled stays true until the free blocks or the level change, so the flag keeps the
        // warning to one while the tap is tried again.
        if (!level_.skipped) platform::Log::Warning("autoplay: nothing captured for a long while; skipping level " +
                                   std::to_string(engine_.Get<platform::SceneManager>().ActiveSceneIndex()));
        level_.skipped = true;
        TapButton(script, kSkip);
    } else {
        Steer(script, *player);
    }
}

void AutoplayBot::Follow(GameController* game) {
    if (level_.game == game) return;
    level_ = Level{};
    level_.game = game;
    level_.firstFrame = engine_.time().FrameCount();
    if (game) {
        level_.player = game->player;
        level_.rival = engine_.FindObjectOfType<EnemyControll>();
    }
    steering_.NewLevel();
}

void AutoplayBot::Report(const GameController& game) {
    level_.reported = true;
    LevelReport report;
    report.level = engine_.Get<platform::SceneManager>().ActiveSceneIndex();
    report.shown = game.levelUI;
    report.won = game.Outcome() == LevelOutcome::Won;
    report.cause = game.CauseName();
    const std::uint64_t now = engine_.time().FrameCount();
    // A level first seen at frame 100, in play at 220 and decided at 1000 gives 900 frames, 780 of
    // them play; play is 0 if the player was never in play.
    report.frames = now - level_.firstFrame;
    report.play = level_.inPlayFrame ? now - *level_.inPlayFrame : 0;
    if (const PlayerControlle* p = level_.player.Get()) report.player = p->BlocksCount();
    if (const EnemyControll* r = level_.rival.Get()) report.rival = r->BlocksCount();
    if (const GridManager* grid = GridManager::Instance.Get()) report.free = grid->ActiveBlocksCount();
    summary_.Add(report);
    reportedAt_ = now;
    if (output_) output_(report.Json());
}

bool AutoplayBot::PressScreens(platform::ScriptedInput& script) {
    PageController* pages = PageController::instance.Get();
    const auto* loader = KilnCore::Scene::SceneController::instance.Get();
    if (!pages || (loader && loader->SceneIsLoading())) return false;
    const GameController* game = level_.game.Get();
    if (game && game->Outcome() == LevelOutcome::None && pages->PageIsOn(PageType::MainMenuPage))
        return TapButton(script, kPlay);
    if (pages->PageIsOn(PageType::WiningPage)) return TapButton(script, kContinue);
    if (pages->PageIsOn(PageType::LosePage)) return TapButton(script, kRetry);
    return false;
}

// True means the button claims this frame, even when no tap was made because something covers it,
// and Think then does not steer.
bool AutoplayBot::TapButton(platform::ScriptedInput& script, const std::string_view path) {
    const platform::UiSystem& ui = engine_.Get<platform::UiSystem>();
    const platform::Button* button = ui.FindButton(path);
    const auto* rect = button ? button->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect || !button->interactable) return false;
    const platform::Vec2 centre = rect->ScreenCentre();
    // Only where a finger would reach it: not under the loading page or a page still fading in.
    if (!ui.TapReaches(centre, button->gameObject())) return true;
    // The steering finger must lift before it can tap; clearing the flag makes Steer press again
    // afterwards.
    if (holding_) script.Release();
    holding_ = false;
    script.Tap(centre).Idle(kTapPause);
    return true;
}

std::optional<platform::Vec2> AutoplayBot::FreeSpot() const {
    const platform::UiSystem& ui = engine_.Get<platform::UiSystem>();
    const platform::Vec2 screen = ui.ScreenSize();
    // Fractions of the screen, centre first: on 1000 by 2000 the third try is (500, 1300). With
    // none free, Steer tries again on a later frame.
    constexpr std::array<platform::Vec2, 5> kTries{{{0.5f, 0.5f}, {0.5f, 0.35f}, {0.5f, 0.65f}, {0.3f, 0.5f}, {0.7f, 0.5f}}};
    for (const platform::Vec2 t : kTries) {
        const platform::Vec2 spot{screen.x * t.x, screen.y * t.y};
        if (!ui.ElementAt(spot)) return spot;
    }
    return std::nullopt;
}

void AutoplayBot::Steer(platform::ScriptedInput& script, PlayerControlle& player) {
    // The first call only puts the finger down; drags follow on later calls, once that press has
    // been played out.
    if (!holding_) {
        const auto spot = FreeSpot();
        if (!spot) return;
        script.MoveTo(*spot).Press();
        holding_ = true;
        level_.playFrame = engine_.time().FrameCount();
        return;
    }
    const std::uint64_t played = engine_.time().FrameCount() - level_.playFrame;
    // The test also keeps the unsigned subtraction from wrapping. With 9000 frames played the
    // boldness is (9000 - 3600) / 10800 = 0.5; from 14400 on it is 1 or more, with no cap here.
    steering_.SetBoldness(played < kCarefulFrames ? 0.0f
                                                  : static_cast<float>(played - kCarefulFrames) / kBoldFrames);
    if (const auto drag = steering_.Think(player, level_.rival.Get(), engine_.time().DeltaTime()))
        script.Drag(static_cast<float>(drag->x) * kDragPixels, static_cast<float>(drag->z) * kDragPixels, 1);
}

bool AutoplayBot::Stalled() {
    const std::uint64_t now = engine_.time().FrameCount();
    const GridManager* grid = GridManager::Instance.Get();
    const int free = grid ? grid->ActiveBlocksCount() : 0;
    // The count starts at -1, so the level's first call starts the clock. If the blocks last
    // changed at frame 1000, the level is stalled from frame 6401.
    if (free != level_.free || level_.progressFrame == 0) {
        level_.free = free;
        level_.progressFrame = now;
    }
    return now - level_.progressFrame > kStallFrames;
}

bool AutoplayBot::EndPageShown() const {
    PageController* pages = PageController::instance.Get();
    return pages && (pages->PageIsOn(PageType::WiningPage) || pages->PageIsOn(PageType::LosePage));
}

bool AutoplayBot::Done() const {
    if (!levels_ || summary_.levels < *levels_) return false;
    // The wait runs from the last report, so an end page that does not come up cannot hold the run
    // for ever.
    return EndPageShown() || engine_.time().FrameCount() - reportedAt_ > kEndPageWait;
}

RunSummary AutoplayBot::Finish(const double seconds) {
    RunSummary summary = summary_;
    summary.frames = engine_.time().FrameCount();
    summary.seconds = seconds;
    return summary;
}
