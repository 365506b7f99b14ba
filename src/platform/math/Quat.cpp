/*
 * Builds, blends and measures rotations held as unit quaternions, taking and giving angles in
 * degrees. Euler and Facing both go through AngleAxis, and EulerAngles undoes Euler. Slerp and
 * Angle allow for q and -q being the same rotation, one by flipping a sign, the other by taking
 * the absolute dot.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kDegToRad = 0.0174532924f;
constexpr float kRadToDeg = 57.29578f;

float WrapDegrees(float d) {
    // fmod keeps the sign, so -90 stays -90 and then becomes 270. A tiny negative plus 360 can
    // round to 360 itself, which the last line turns into 0.
    d = std::fmod(d, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}
}  // namespace

Quat Quat::AngleAxis(const float degrees, const Vec3& axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(const Vec3& degrees) {
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

Quat Quat::Facing(const Vec3& d) { return AngleAxis(std::atan2(d.x, d.z) * kRadToDeg, Vec3::Up()); }

Vec3 Quat::EulerAngles() const {
    // Inverse of Y * X * Z: pitch from the rotated forward's height, yaw and roll from the rest.
    const float sinPitch = std::clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Past about 89.2 degrees of pitch, yaw and roll turn about nearly the same axis; roll then
    // stays 0 and yaw takes the combined turn.
    if (std::fabs(sinPitch) < 0.9999f) {
        yaw = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        roll = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        yaw = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    }
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quat Quat::Slerp(const Quat& a, const Quat& bIn, const float tIn) {
    const float t = std::clamp(tIn, 0.0f, 1.0f);
    Quat b = bIn;
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosTheta < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float ka = 1.0f - t;
    float kb = t;
    // Nearly equal rotations keep the linear weights, as sin(theta) would be a divisor close to
    // zero; the normalising below restores unit length.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float s = std::sin(theta);
        ka = std::sin((1.0f - t) * theta) / s;
        kb = std::sin(t * theta) / s;
    }
    Quat r{a.x * ka + b.x * kb, a.y * ka + b.y * kb, a.z * ka + b.z * kb, a.w * ka + b.w * kb};
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return {r.x / len, r.y / len, r.z / len, r.w / len};
}

float Angle(const Quat& a, const Quat& b) {
    // The dot is the cosine of half the angle: a quarter turn from identity gives 0.7071, so 45
    // degrees, doubled to 90. The cap at 1 keeps rounding from making acos return NaN.
    const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return std::acos(std::min(d, 1.0f)) * 2.0f * kRadToDeg;
}

}  // namespace platform
