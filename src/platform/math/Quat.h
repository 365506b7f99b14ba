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
    // The hot operators live here so that every caller inlines them (same operations, same order).
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // conjugate of a unit quaternion
    constexpr Quat operator*(const Quat& o) const {             // apply o first, then this
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    constexpr Vec3 operator*(const Vec3& v) const {             // rotate v
        const Vec3 u{x, y, z};
        const Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    constexpr bool operator==(const Quat& o) const = default; // exact compare
};

float Angle(const Quat& a, const Quat& b);                    // degrees between two rotations

}  // namespace platform
