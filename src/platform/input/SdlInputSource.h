#pragma once

#include <cstdint>

#include "platform/input/InputFrame.h"

namespace platform {

// The window's event pump: mouse and touch both feed the pointer (a finger also places it, so a tap
// lands on the UI where it touched); arrow keys, A, S and Escape; focus changes and the close button.
// Positions and drags are in drawable pixels, the UI's pixels: the window's size is read again each
// frame, so a resize (or a high-density display, where a window unit spans several pixels) keeps the
// pointer on what it touches. The device in use follows the last finger, mouse or arrow key; before
// any, a page whose main pointer is coarse (a phone's browser) presumes a finger, anything else the mouse.
class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(std::uint32_t windowId);  // Window::Id()
    InputFrame Poll() override;

private:
    void ReadWindowSize();
    void OnWindowEvent(std::uint8_t event, InputFrame& f) const;
    Vec2 FromWindow(float x, float y) const;      // window units, top-left origin
    Vec2 DeltaFromWindow(float dx, float dy) const;
    Vec2 FromFinger(float x, float y) const;      // normalised, top-left origin

    std::uint32_t windowId_;
    Vec2 windowSize_{1.0f, 1.0f};    // window units
    Vec2 drawableSize_{1.0f, 1.0f};  // pixels
    bool held_ = false;
    Vec2 position_;
    InputDevice device_;
};

}  // namespace platform
