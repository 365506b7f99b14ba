/*
 * Reads and changes a running tween through a weak pointer, so holding a handle does not keep the
 * tween's state alive.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>

#include "platform/tween/TweenState.h"

namespace platform {

std::shared_ptr<TweenState> TweenHandle::Live() const {
    auto state = state_.lock();
    // The runner's list can still hold an ended state, so checking for expiry alone is not enough.
    return state && !state->ended ? state : nullptr;
}

TweenHandle& TweenHandle::SetEase(const Ease ease) {
    if (auto s = Live()) s->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(const float seconds) {
    // Replaces the delay still left rather than adding to it; ignored once the start value is
    // read.
    if (auto s = Live(); s && !s->captured) s->delayLeft = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetLoops(const int loops, const LoopType type) {
    if (auto s = Live()) {
        // -5 becomes -1, 0 becomes 1, and 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(const bool complete) {
    auto s = Live();
    if (!s) return;
    if (complete)
        FinishTween(*s);
    else
        s->ended = true;
}

bool TweenHandle::IsActive() const { return Live() != nullptr; }

bool TweenHandle::IsPlaying() const {
    const auto s = Live();
    return s && s->captured;
}

float TweenHandle::Elapsed() const {
    const auto s = state_.lock();
    return s ? static_cast<float>(s->elapsed) : 0.0f;
}

int TweenHandle::CompletedLoops() const {
    const auto s = state_.lock();
    if (!s || s->duration <= 0.0f) return s && s->ended ? 1 : 0;
    const int passes = static_cast<int>(std::floor(s->elapsed / s->duration));
    // Elapsed time can overshoot the last pass: 3.1 s at 1 s a pass floors to 3, capped to 2 when
    // loops is 2.
    return s->loops > 0 && passes > s->loops ? s->loops : passes;
}

}  // namespace platform
