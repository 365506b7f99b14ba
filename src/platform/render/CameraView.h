#pragma once

#include <cmath>
#include <optional>

#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {

// How the frame is seen: the camera's place and axes with its projection, as the draw passes need them.
struct CameraView {
    Mat4 viewProjection;
    Vec3 eye;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
    Vec3 forward{0, 0, 1};
    float tanHalfFov = 0.577f;  // tangent of half the vertical field of view
    float aspect = 1.0f;        // width over height

    static CameraView Of(const Vec3& eye, const Quat& rotation, float fovYDegrees, float aspect, float zNear,
                         float zFar) {
        CameraView v = Facing(eye, rotation, fovYDegrees, aspect);
        v.viewProjection = Mat4::Perspective(fovYDegrees, aspect, zNear, zFar) * Mat4::View(eye, rotation);
        return v;
    }

    // The place, axes and field of view alone (viewProjection stays the identity): enough for ToViewport.
    static CameraView Facing(const Vec3& eye, const Quat& rotation, float fovYDegrees, float aspect) {
        CameraView v;
        v.eye = eye;
        v.right = rotation * Vec3::Right();
        v.up = rotation * Vec3::Up();
        v.forward = rotation * Vec3::Forward();
        v.tanHalfFov = std::tan(fovYDegrees * 0.5f * 0.0174532924f);
        v.aspect = aspect;
        return v;
    }

    // Where a world point shows on the screen, as fractions of its width and height from the lower left
    // (0..1 on screen, beyond it off screen); nothing for a point level with or behind the eye.
    std::optional<Vec2> ToViewport(const Vec3& world) const {
        const Vec3 d = world - eye;
        const float depth = Dot(d, forward);
        if (!(depth > 1e-4f)) return std::nullopt;
        const float scale = 0.5f / (depth * tanHalfFov);
        return Vec2{0.5f + Dot(d, right) * scale / aspect, 0.5f + Dot(d, up) * scale};
    }
};

}  // namespace platform
