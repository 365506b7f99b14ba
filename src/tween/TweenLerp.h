#pragma once

#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"

namespace Tween {

// The move operations' interpolation: c + (t − c) × clamp(n, 0, 1), per channel or component. A NaN
// normalised time (a zero-length segment in a frame without game time gives 0 / 0) reads as 1, the
// segment's end, as an infinite one does; it never reaches a colour, a fill or a position.
float ClampNormalisedTime(float _nTime);  // 0..1; NaN gives 1
float Lerp(float _curr, float _target, float _nTime);
platform::Rgba Lerp(const platform::Rgba& _curr, const platform::Rgba& _target, float _nTime);
platform::Vec3 Lerp(const platform::Vec3& _curr, const platform::Vec3& _target, float _nTime);

}  // namespace Tween
