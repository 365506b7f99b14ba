#pragma once

// bot/: the autoplay bot, which plays the player's side through the input. Reads every game folder;
// only app/ includes it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "bot/BotSteering.h"
#include "bot/RunSummary.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class ScriptedInput;
}  // namespace platform
class EnemyControll;
class GameController;
class PlayerControlle;

// The bot that plays the player's side, acting only through input: it taps the screens' buttons where
// the UI's hit test finds them (play, continue, retry) and steers with drags while the finger is held.
// Each finished level is one JSON line to the output; after `levels` of them (if set) the run is done
// once the level's end page is up, so that what the level saved is on disk. An idle bot only taps the
// buttons (play, continue, retry): it never steers and never skips, so the rival alone decides its levels.
class AutoplayBot {
public:
    using Output = std::function<void(std::string_view line)>;
    enum class Mode { Play, Idle };

    static constexpr const char* kPlay = "Framework/Canvas/Menu/Play";
    static constexpr const char* kContinue = "Framework/Canvas/Win/Panel/Continue";
    static constexpr const char* kRetry = "Framework/Canvas/Lose/Panel/Retry";
    static constexpr const char* kSkip = "Framework/Canvas/Play/Skip";
    // Frames of play without a single block taken by anyone before the bot gives the level up with the
    // play page's skip, as a stuck player would (the player can end up on free ground cut off from the
    // outline, where nothing can end the level any more).
    static constexpr std::uint64_t kStallFrames = 60 * 90;
    static constexpr float kDragPixels = 20.0f;  // one frame's drag: twice what the dead zone lets through
    static constexpr int kTapPause = 6;          // frames after a tap before the next action
    static constexpr std::uint64_t kCarefulFrames = 60 * 60;   // after a minute of play margins start to shrink
    static constexpr std::uint64_t kBoldFrames = 60 * 180;     // over three more minutes, down to the least

    AutoplayBot(platform::Engine& engine, std::optional<int> levels, Output output, Mode mode = Mode::Play);

    void Think(platform::ScriptedInput& script);  // at the start of each frame, before the input is read
    bool Done() const;                            // the asked levels are played and saved
    const RunSummary& Summary() const { return summary_; }
    RunSummary Finish(double seconds);            // the totals, with the run's frames and time

private:
    struct Level {
        platform::Ref<GameController> game;
        platform::Ref<PlayerControlle> player;
        platform::Ref<EnemyControll> rival;
        std::uint64_t firstFrame = 0;
        std::optional<std::uint64_t> inPlayFrame;  // the first frame the player's character was in play
        std::uint64_t playFrame = 0;               // when the bot first pressed to steer
        std::uint64_t progressFrame = 0;  // when the free blocks last changed
        int free = -1;
        bool reported = false;
        bool skipped = false;
    };

    void Follow(GameController* game);  // notices a new level scene
    void Report(const GameController& game);
    bool PressScreens(platform::ScriptedInput& script);  // a button of the page on show, if any
    bool TapButton(platform::ScriptedInput& script, std::string_view path);
    void Steer(platform::ScriptedInput& script, PlayerControlle& player);
    std::optional<platform::Vec2> FreeSpot() const;  // somewhere on the screen no UI element takes
    bool EndPageShown() const;
    bool Stalled();  // nothing captured for kStallFrames

    platform::Engine& engine_;
    std::optional<int> levels_;
    Output output_;
    Mode mode_;
    BotSteering steering_;
    Level level_;
    RunSummary summary_;
    bool holding_ = false;
    std::uint64_t reportedAt_ = 0;
};
