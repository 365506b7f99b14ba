#pragma once

namespace platform {

// What a tween moves: reads its start value once the delay is over, then writes start + change × s,
// where s is the eased progress plus, for incremental loops, the number of passes already run.
struct TweenChannel {
    virtual ~TweenChannel() = default;
    virtual void Capture() = 0;            // note the start value and the change to the end value
    virtual void Apply(float s) = 0;       // write the value at progress s; 1 writes the end value
                                           // exactly, 0 the start value
};

}  // namespace platform
