#pragma once

#include <array>

#include "platform/math/Vec3.h"

// The room a character's model takes around the point it stands on (the drawn model, at the scale the
// character templates give it, fits inside): what the view keeps on the screen and measures there.
struct CharacterBox {
    static constexpr float kHalfWidth = 0.5f;  // world units either side of the feet, along x and z
    static constexpr float kHeight = 1.4f;     // world units above them

    static std::array<platform::Vec3, 8> CornersAt(const platform::Vec3& feet) {
        std::array<platform::Vec3, 8> corners;
        for (int i = 0; i < 8; ++i)
            corners[i] = feet + platform::Vec3{(i & 1) ? kHalfWidth : -kHalfWidth, (i & 2) ? kHeight : 0.0f,
                                               (i & 4) ? kHalfWidth : -kHalfWidth};
        return corners;
    }
    static platform::Vec3 MiddleAt(const platform::Vec3& feet) { return feet + platform::Vec3{0, kHeight * 0.5f, 0}; }
};
