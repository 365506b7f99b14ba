#pragma once

#include <memory>
#include <vector>

#include "platform/core/Service.h"
#include "platform/tween/TweenHandle.h"

namespace platform {

class Tracked;
struct TweenChannel;

// The engine service that runs every tween (the update-method pattern, one list for all tweens). It
// advances them at the moment after the delayed calls, by the frame's scaled delta, in the order they
// were started; a tween started during an advance (a completion that chains the next move) makes its
// first advance in the next frame. Completions run on the main thread inside Advance.
class TweenRunner : public Service {
public:
    TweenRunner();
    ~TweenRunner() override;

    TweenHandle Start(const Tracked& target, std::unique_ptr<TweenChannel> channel, float duration);
    int Kill(const Tracked& target, bool complete);  // returns how many active tweens it ended
    int KillAll(bool complete);
    int ActiveCount() const;                         // tweens not yet ended
    int CountOf(const Tracked& target) const;        // active tweens keyed by that target

    void Advance(float scaledDt);                    // one frame's worth
    void AfterDelayedCalls(float scaledDt) override { Advance(scaledDt); }

private:
    int End(std::vector<std::shared_ptr<TweenState>> snapshot, bool complete);  // a copy; how many it ended
    void Compact();

    std::vector<std::shared_ptr<TweenState>> tweens_;
    int passDepth_ = 0;
};

}  // namespace platform
