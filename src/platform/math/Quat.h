#pragma once

#include "platform/math/Vec3.h"

namespace platform {

// A unit rotation. Euler angles are degrees applied Z, then X, then Y (roll, pitch, yaw), the order a
// game editor shows; the facing rotation about +Y is the common case.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(const float _x, const float _y, const float _z, const float _w) : x(_x), y(_y), z(_z), w(_w) {}

    static constexpr Quat Identity() { return {}; }
    static Quat Euler(const Vec3& degrees);                   // Z, then X, then Y
    static Quat AngleAxis(float degrees, const Vec3& axis);   // axis need not be unit
    static Quat Facing(const Vec3& d);                        // about +Y by atan2(d.x, d.z) * 57.29578
    static Quat Slerp(const Quat& a, const Quat& b, float t); // shortest arc, t clamped to 0..1

    Vec3 EulerAngles() const;                                 // each in [0, 360)
    Quat Inverse() const;                                     // conjugate of a unit quaternion
    Quat operator*(const Quat& o) const;                      // apply o first, then this
    Vec3 operator*(const Vec3& v) const;                      // rotate v
    constexpr bool operator==(const Quat& o) const = default; // exact compare
};

float Angle(const Quat& a, const Quat& b);                    // degrees between two rotations

}  // namespace platform
