#pragma once

#include <array>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace platform {

// A 4×4 float matrix, column-major as OpenGL reads it: m[column * 4 + row].
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    static Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s);                 // scale, then rotate, then move
    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);  // right-handed clip space
    static Mat4 View(const Vec3& eye, const Quat& rotation);                       // camera looking along its +Z

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(const Vec3& p) const;  // with the perspective divide
};

}  // namespace platform
