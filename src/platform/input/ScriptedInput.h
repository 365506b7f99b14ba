#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "platform/input/InputFrame.h"

namespace platform {

// Input for headless runs and tests: a queue of steps, one input frame each. With the queue empty the
// pointer stays as the last step left it, without movement. Positions are window pixels, origin at the
// bottom left; MoveTo and Tap put the pointer at a point without a drag (as a finger lands elsewhere).
// Pointer steps come from the mouse unless Use names another device; arrow-key steps from the keys.
class ScriptedInput : public InputSource {
public:
    ScriptedInput& Press();                                     // pointer goes down (one frame)
    ScriptedInput& Drag(float dx, float dy, std::uint32_t frames);  // held, moving (dx, dy) pixels a frame
    ScriptedInput& Hold(std::uint32_t frames);                  // held, still
    ScriptedInput& Release();                                   // pointer goes up (one frame)
    ScriptedInput& Idle(std::uint32_t frames);                  // nothing happens
    ScriptedInput& KeyDown(Key key);                            // a key goes down and up within one frame
    ScriptedInput& HoldKey(Key key, std::uint32_t frames);      // down on the first frame, held for all
    ScriptedInput& MoveTo(Vec2 pixel);                          // the pointer moves there, not held (one frame)
    ScriptedInput& Tap(Vec2 pixel);                             // down at the point, then up there (two frames)
    ScriptedInput& Use(InputDevice pointer);  // the device of the pointer steps added after it
    bool Empty() const { return steps_.empty(); }
    std::size_t Pending() const { return steps_.size(); }

    InputFrame Poll() override;

private:
    struct Step {
        InputFrame frame;
        std::optional<Vec2> at;  // the pointer jumps there before the frame's drag
        std::optional<InputDevice> device;  // the input it is; none for a frame without input
    };
    ScriptedInput& Add(InputFrame frame, std::optional<Vec2> at = std::nullopt);
    ScriptedInput& AddKeys(InputFrame frame, Key key);

    std::deque<Step> steps_;
    bool held_ = false;
    Vec2 position_;
    InputDevice pointer_ = InputDevice::Mouse;  // of the steps being added
    InputDevice device_ = InputDevice::Mouse;   // in use, as polled
};

}  // namespace platform
