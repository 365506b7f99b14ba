#pragma once

#include <chrono>

namespace app {

// Holds a windowed run to a frame rate so that it does not spin a core: the engine's target frame rate
// when the game sets one, else the display's rate. A swap that waits for the display (vsync) already
// paces the frames; when the driver's vsync does not wait (a software renderer under Xvfb does not), the
// pacer sleeps out the rest of the frame instead.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr int kFallbackRate = 60;  // a display that does not say its rate

    // How long to sleep after a frame that took `elapsed` (from the end of the last pause to now).
    // targetFps > 0: the game's cap, always held. Otherwise the display's rate (0: unknown): a frame that
    // took under three quarters of a refresh did not wait for the display, and sleeps out the refresh; a
    // longer one waited for it (or is slow) and goes on at once, so vsync never loses a refresh to a sleep.
    static Clock::duration Pause(Clock::duration elapsed, int targetFps, int displayHz);  // pure

    void Wait(int targetFps, int displayHz);  // sleeps as Pause says, measured from the last Wait
private:
    Clock::time_point last_ = Clock::now();
};

}  // namespace app
