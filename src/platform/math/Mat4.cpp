#include "platform/math/Mat4.h"

#include <cmath>

namespace platform {

Mat4 Mat4::TRS(const Vec3& t, const Quat& r, const Vec3& s) {
    const Vec3 x = r * Vec3::Right() * s.x;
    const Vec3 y = r * Vec3::Up() * s.y;
    const Vec3 z = r * Vec3::Forward() * s.z;
    return {{x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0, t.x, t.y, t.z, 1}};
}

Mat4 Mat4::Perspective(const float fovYDegrees, const float aspect, const float zNear, const float zFar) {
    const float f = 1.0f / std::tan(fovYDegrees * 0.5f * 0.0174532924f);
    Mat4 p;
    p.m = {f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (zFar + zNear) / (zNear - zFar), -1,
           0, 0, 2 * zFar * zNear / (zNear - zFar), 0};
    return p;
}

Mat4 Mat4::View(const Vec3& eye, const Quat& rotation) {
    // The game's world has +X to the right of a camera looking along +Z with +Y up; GL's eye looks down
    // -Z. The rows are the camera's right, up and backward axes, so world right stays screen right.
    const Vec3 r = rotation * Vec3::Right();
    const Vec3 u = rotation * Vec3::Up();
    const Vec3 b = -(rotation * Vec3::Forward());
    Mat4 v;
    v.m = {r.x, u.x, b.x, 0, r.y, u.y, b.y, 0, r.z, u.z, b.z, 0, -Dot(r, eye), -Dot(u, eye), -Dot(b, eye), 1};
    return v;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += m[static_cast<std::size_t>(k * 4 + row)] * o.m[static_cast<std::size_t>(c * 4 + k)];
            r.m[static_cast<std::size_t>(c * 4 + row)] = sum;
        }
    return r;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const {
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w != 0.0f ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
}

}  // namespace platform
