#pragma once

#include <cstdint>
#include <deque>

#include "platform/input/InputFrame.h"

namespace platform {

// Input for headless runs and tests: a queue of steps, one input frame each. With the queue empty the
// pointer stays as the last step left it, without movement.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& Press();                                     // pointer goes down (one frame)
    ScriptedInput& Drag(float dx, float dy, std::uint32_t frames);  // held, moving (dx, dy) pixels a frame
    ScriptedInput& Hold(std::uint32_t frames);                  // held, still
    ScriptedInput& Release();                                   // pointer goes up (one frame)
    ScriptedInput& Idle(std::uint32_t frames);                  // nothing happens
    ScriptedInput& KeyDown(Key key);                            // a key goes down and up within one frame
    bool Empty() const { return steps_.empty(); }
    std::size_t Pending() const { return steps_.size(); }

    InputFrame Poll() override;

private:
    std::deque<InputFrame> steps_;
    bool held_ = false;
    Vec2 position_;
};

}  // namespace platform
