#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenChannel.h"

namespace platform {

// One tween as the runner keeps it; reached by users through TweenHandle.
struct TweenState {
    const void* key = nullptr;         // the target, for Kill
    std::weak_ptr<const void> life;    // expires with the target
    std::unique_ptr<TweenChannel> channel;
    std::function<void()> onComplete;
    float duration = 0.0f;
    float delayLeft = 0.0f;
    Ease ease = kDefaultEase;
    int loops = 1;                     // -1 endless
    LoopType loopType = LoopType::Restart;
    double elapsed = 0.0;              // scaled seconds of passes run
    bool captured = false;             // start value read (the delay is over)
    bool ended = false;                // finished or killed
};

// Ends a tween that has not ended: writes its end value (reading the start first if the delay is not
// over), then calls its completion. Used by the runner, Kill(true) and TweenHandle::Kill(true).
void FinishTween(TweenState& tween);

}  // namespace platform
