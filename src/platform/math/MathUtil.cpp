/*
 * Scalar float helpers with no state: a tolerant compare, a clamped blend, a bounded step, and bit
 * copies between float and integer.
 */
#include "platform/math/MathUtil.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

bool ApproxEqualFloat(const float a, const float b) {
    // Relative, so 1000 and 1000.0005 match: the gap is about 0.0005, the tolerance 0.001. The
    // denormal term keeps the tolerance above zero for 0 against 0, which the strict compare would
    // otherwise reject.
    const float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float Clamp01(const float v) { return std::clamp(v, 0.0f, 1.0f); }

float LerpFloat(const float a, const float b, const float t) { return a + (b - a) * Clamp01(t); }

float MoveTowardsFloat(const float current, const float target, const float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Through memcpy rather than std::bit_cast, which the browser build's standard library lacks.
std::uint32_t FloatBits(const float v) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float FloatFromBits(const std::uint32_t bits) {
    float v = 0.0f;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

}  // namespace platform
