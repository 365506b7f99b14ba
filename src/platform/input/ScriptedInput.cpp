#include "platform/input/ScriptedInput.h"

namespace platform {

ScriptedInput& ScriptedInput::Press() {
    InputFrame f;
    f.pointerHeld = true;
    f.pointerPressed = true;
    steps_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Drag(const float dx, const float dy, const std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i) {
        InputFrame f;
        f.pointerHeld = true;
        f.pointerDelta = {dx, dy};
        steps_.push_back(f);
    }
    return *this;
}

ScriptedInput& ScriptedInput::Hold(const std::uint32_t frames) { return Drag(0.0f, 0.0f, frames); }

ScriptedInput& ScriptedInput::Release() {
    InputFrame f;
    f.pointerReleased = true;
    steps_.push_back(f);
    return *this;
}

ScriptedInput& ScriptedInput::Idle(const std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i) steps_.emplace_back();
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(const Key key) {
    InputFrame f;
    f.pointerHeld = held_;
    f.keysDown.push_back(key);
    f.keysHeld.push_back(key);
    steps_.push_back(f);
    return *this;
}

InputFrame ScriptedInput::Poll() {
    InputFrame f;
    if (!steps_.empty()) {
        f = steps_.front();
        steps_.pop_front();
        held_ = f.pointerHeld;
    } else {
        f.pointerHeld = held_;
    }
    position_ = position_ + f.pointerDelta;
    f.pointerPosition = position_;
    return f;
}

}  // namespace platform
