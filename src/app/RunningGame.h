#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/PageStats.h"
#include "app/ReplayRun.h"
#include "app/ViewStats.h"

namespace platform {
class Engine;
class InputSource;
class Renderer;
class Window;
}  // namespace platform

class AutoplayBot;

namespace app {

// One run of the game, from the options to its last frame: the window (unless headless), the engine,
// the bot, the recording or replay, the frame budget and the figures. The frames are run from outside,
// one Frame() at a time, because in a browser the page runs them: the run lives on the heap, not on a
// stack that the page's loop has long left.
class RunningGame {
  public:
    explicit RunningGame(const Options& options);
    ~RunningGame();
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Everything before the first frame: 0 to go on, else the exit code (after the error line).
    int Start();
    // One frame; false once the run is over (budget spent, window closed, Escape, bot done, game quit).
    bool Frame();
    // After the last frame: the application quit, the figures, the bot's summary, the replay's check,
    // the screenshot. Answers the exit code.
    int Finish();

  private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t kMallocSampleFrames = 30;  // --stats reads what malloc holds every so many frames

    int OpenWindow();
    void InstallInput(std::unique_ptr<platform::InputSource> events);
    bool LoadStartScene();
    bool ApplyStartLevel();
    bool ShowOverlay();
    void Measure(double milliseconds);
    void StopOnLoadFailure(const std::string& error);
    bool WriteScreenshot() const;

    Options options_;
    ReplayRun replay_;
    std::unique_ptr<platform::Window> window_;  // outlives the engine, whose renderer draws into it
    std::unique_ptr<platform::Engine> engine_;
    platform::Renderer* renderer_ = nullptr;  // the engine's service, in a window
    AutoplayBot* bot_ = nullptr;              // the input's source, with --autoplay
    std::unique_ptr<DebugOverlay> overlay_;
    FramePacer pacer_;
    FrameStats stats_;
    PageStats pages_;
    ViewStats view_;
    std::uint64_t frame_ = 0;
    std::uint64_t budget_ = 0;
    Clock::time_point started_;
    bool loadFailed_ = false;
};

}  // namespace app
