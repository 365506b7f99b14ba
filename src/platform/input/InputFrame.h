#pragma once

#include <vector>

#include "platform/math/Vec2.h"

namespace platform {

enum class Key { A, S, Left, Right, Up, Down, Escape, Space, Return, F3 };
constexpr Key kLastKey = Key::F3;  // what a file that stores keys must accept, up to and with it

constexpr bool IsArrow(const Key key) {
    return key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

// What the player steers with: a finger on a touch screen, the mouse, or the arrow keys.
enum class InputDevice { Mouse, Touch, Keys };

// What the input devices said during one frame.
struct InputFrame {
    bool pointerHeld = false;   // primary button or a finger down
    Vec2 pointerPosition;       // pixels, origin at the bottom left
    Vec2 pointerDelta;          // pixels moved since the last frame, +Y up
    bool pointerPressed = false;   // went down this frame
    bool pointerReleased = false;  // went up this frame
    std::vector<Key> keysDown;  // went down this frame
    std::vector<Key> keysHeld;
    bool quit = false;          // the window was closed
    std::vector<bool> focusChanges;  // the window gained (true) or lost (false) the focus, in order
    // The device in use: the one of the last pointer or arrow-key input so far, and before any, the
    // source's best guess (a touch screen where the pointer is a finger).
    InputDevice device = InputDevice::Mouse;
};

// A producer of input frames: the window's event pump, or a script for headless runs and tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual InputFrame Poll() = 0;  // called once at the start of each frame
};

}  // namespace platform
