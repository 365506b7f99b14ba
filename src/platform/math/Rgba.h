#pragma once

namespace platform {

// Four float32 channels in 0..1.
struct Rgba {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Rgba() = default;
    constexpr Rgba(const float _r, const float _g, const float _b, const float _a = 1.0f)
        : r(_r), g(_g), b(_b), a(_a) {}
    constexpr bool operator==(const Rgba& o) const = default;  // exact compare

    static Rgba Lerp(const Rgba& from, const Rgba& to, float t);  // t clamped to 0..1
};

}  // namespace platform
