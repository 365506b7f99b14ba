#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace platform {

struct TweenState;

// A weak handle to a running tween. Setters chain and act on a tween that has not ended; on an ended
// (finished, killed, or never started) tween they do nothing. Settings may be changed before the
// tween's first advance, which is the tween runner's moment of the frame it was made in.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    TweenHandle& SetEase(Ease ease);                                     // default kDefaultEase
    TweenHandle& SetDelay(float seconds);                                // scaled seconds before the first pass
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // passes; -1 endless, 0 reads as 1
    TweenHandle& OnComplete(std::function<void()> callback);            // after the last pass or Kill(true)

    void Kill(bool complete = false);  // complete: jump to the end value and call the completion first
    bool IsActive() const;             // started and neither finished nor killed
    bool IsPlaying() const;            // active and past its delay
    float Elapsed() const;             // scaled seconds of passes run so far (delay excluded)
    int CompletedLoops() const;        // whole passes run so far

private:
    std::shared_ptr<TweenState> Live() const;
    std::weak_ptr<TweenState> state_;
};

}  // namespace platform
