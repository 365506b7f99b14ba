/*
 * Builds a queue of input frames through chained calls and hands them out one per Poll. Add and
 * AddKeys put the steps in the queue, each with its optional jump and device; Poll takes the front
 * one and updates position, held state and device from it. These outlast the queue, so polling
 * goes on from them once it is empty.
 */
#include "platform/input/ScriptedInput.h"

namespace platform {

namespace {
InputFrame Pressed() {
    InputFrame f;
    f.pointerHeld = true;
    f.pointerPressed = true;
    return f;
}

InputFrame Released() {
    InputFrame f;
    f.pointerReleased = true;
    return f;
}
}  // namespace

ScriptedInput& ScriptedInput::Add(InputFrame frame, const std::optional<Vec2> at) {
    // An idle step does none of these, so it names no device and Poll keeps the one in use.
    const bool pointing = frame.pointerHeld || frame.pointerReleased || at;
    steps_.push_back({std::move(frame), at, pointing ? std::optional(pointer_) : std::nullopt});
    return *this;
}

ScriptedInput& ScriptedInput::AddKeys(InputFrame frame, const Key key) {
    // Other keys, such as Escape, don't change the device in use.
    steps_.push_back(
        {std::move(frame), std::nullopt, IsArrow(key) ? std::optional(InputDevice::Keys) : std::nullopt});
    return *this;
}

ScriptedInput& ScriptedInput::Use(const InputDevice pointer) {
    pointer_ = pointer;
    return *this;
}

ScriptedInput& ScriptedInput::Press() { return Add(Pressed()); }

ScriptedInput& ScriptedInput::Drag(const float dx, const float dy, const std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i) {
        InputFrame f;
        f.pointerHeld = true;
        f.pointerDelta = {dx, dy};
        Add(f);
    }
    return *this;
}

ScriptedInput& ScriptedInput::Hold(const std::uint32_t frames) { return Drag(0.0f, 0.0f, frames); }

ScriptedInput& ScriptedInput::Release() { return Add(Released()); }

ScriptedInput& ScriptedInput::Idle(const std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i) Add({});
    return *this;
}

ScriptedInput& ScriptedInput::KeyDown(const Key key) {
    InputFrame f;
    f.pointerHeld = held_;
    f.keysDown.push_back(key);
    f.keysHeld.push_back(key);
    return AddKeys(f, key);
}

ScriptedInput& ScriptedInput::HoldKey(const Key key, const std::uint32_t frames) {
    for (std::uint32_t i = 0; i < frames; ++i) {
        InputFrame f;
        f.pointerHeld = held_;
        if (i == 0) f.keysDown.push_back(key);
        f.keysHeld.push_back(key);
        AddKeys(f, key);
    }
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(const Vec2 pixel) { return Add({}, pixel); }

ScriptedInput& ScriptedInput::Tap(const Vec2 pixel) {
    Add(Pressed(), pixel);
    return Add(Released(), pixel);
}

InputFrame ScriptedInput::Poll() {
    InputFrame f;
    if (!steps_.empty()) {
        const Step step = steps_.front();
        steps_.pop_front();
        f = step.frame;
        // The jump sets the position without touching pointerDelta, so it never reads as a drag.
        if (step.at) position_ = *step.at;
        if (step.device) device_ = *step.device;
        held_ = f.pointerHeld;
    } else {
        f.pointerHeld = held_;
    }
    // Positions build up from the deltas: from (10, 5), Drag(3, 0, 2) reports (13, 5), then (16,
    // 5).
    position_ = position_ + f.pointerDelta;
    f.pointerPosition = position_;
    f.device = device_;
    return f;
}

}  // namespace platform
