/*
 * Works out what is left of a frame's period and sleeps for it.
 */
#include "app/FramePacer.h"

#include <thread>

namespace app {

FramePacer::Clock::duration FramePacer::Pause(const Clock::duration elapsed, const int targetFps, const int displayHz) {
    const bool capped = targetFps > 0;
    const int rate = capped ? targetFps : (displayHz > 0 ? displayHz : kFallbackRate);
    const Clock::duration period = std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / rate;
    if (elapsed >= period) return Clock::duration::zero();
    // At 60 Hz the period is about 16.7 ms: a 13 ms frame goes on at once, a 5 ms one sleeps about
    // 11.7 ms.
    if (!capped && elapsed >= period * 3 / 4) return Clock::duration::zero();
    return period - elapsed;
}

void FramePacer::Wait(const int targetFps, const int displayHz) {
    const Clock::duration pause = Pause(Clock::now() - last_, targetFps, displayHz);
    if (pause > Clock::duration::zero()) std::this_thread::sleep_for(pause);
    // Taken after the sleep, so the pause is not counted as frame time.
    last_ = Clock::now();
}

}  // namespace app
