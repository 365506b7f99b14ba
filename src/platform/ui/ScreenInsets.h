#pragma once

namespace platform {

// How far a screen's unsafe edges (a notch, rounded corners, a home bar) reach into it, in window pixels.
struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    constexpr bool operator==(const ScreenInsets&) const = default;
};

}  // namespace platform
