#pragma once

namespace platform {

// Two float32 components; used for drags, UI sizes and 2D velocities.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(const float _x, const float _y) : x(_x), y(_y) {}

    constexpr Vec2 operator+(const Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(const float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2& o) const = default;  // exact compare, no epsilon
    float Length() const;                                      // Euclidean length
};

}  // namespace platform
