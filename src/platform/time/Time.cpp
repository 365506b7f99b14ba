/*
 * Advances all clocks once per BeginFrame; the capped delta feeds the unscaled total and, scaled,
 * the game time.
 */
#include "platform/time/Time.h"

#include <algorithm>
#include <chrono>

namespace platform {

void Time::SetFixedDeltaTime(const float seconds) {
    if (seconds > 0.0f) fixedDeltaTime_ = seconds;
}

void Time::SetTimeScale(const float scale) { timeScale_ = std::max(scale, 0.0f); }

std::int64_t Time::UtcNowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Time::BeginFrame(const float unscaledDelta, const double realNow) {
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
    // At scale 0.5, a one-second stall is capped to 1/3 s and adds 1/6 s of game time.
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    gameTime_ += deltaTime_;
    realTime_ = realNow;
    ++frameCount_;
}

}  // namespace platform
