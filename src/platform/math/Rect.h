#pragma once

#include "platform/math/Vec2.h"

namespace platform {

// An axis-aligned rectangle: its lower-left corner and its size (never negative once made by FromCorners).
struct Rect {
    Vec2 min;
    Vec2 size;

    constexpr Rect() = default;
    constexpr Rect(const Vec2 _min, const Vec2 _size) : min(_min), size(_size) {}
    static Rect FromCorners(Vec2 a, Vec2 b);  // any two opposite corners, in any order

    constexpr Vec2 Max() const { return min + size; }
    constexpr Vec2 Center() const { return min + size * 0.5f; }
    bool Contains(Vec2 point) const;  // min edges included, max edges excluded
    Rect Intersection(const Rect& o) const;  // the common part; size 0 where they are apart
    constexpr bool operator==(const Rect& o) const = default;  // exact compare
};

}  // namespace platform
