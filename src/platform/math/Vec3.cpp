/*
 * Length, blend and step operations for 3D vectors; the tolerant compare works on squared length
 * and so needs no square root.
 */
#include "platform/math/Vec3.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The square of about 1e-5, so points closer together than that count as equal.
constexpr float kApproxSqrDistance = 9.99999944e-11f;
}

float Vec3::Length() const { return std::sqrt(SqrLength()); }

Vec3 Vec3::Normalized() const {
    const float len = Length();
    return len > 1e-5f ? *this / len : Vec3::Zero();
}

float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }

bool ApproxEqual(const Vec3& a, const Vec3& b) { return (a - b).SqrLength() < kApproxSqrDistance; }

Vec3 Lerp(const Vec3& a, const Vec3& b, const float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, const float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, const float maxDelta) {
    const Vec3 d = target - current;
    const float sqr = d.SqrLength();
    // Zero distance returns here, so the division below is never by zero. A negative maxDelta
    // skips the second test and steps away from target.
    if (sqr == 0.0f || (maxDelta >= 0.0f && sqr <= maxDelta * maxDelta)) return target;
    const float dist = std::sqrt(sqr);
    return current + d / dist * maxDelta;
}

}  // namespace platform
