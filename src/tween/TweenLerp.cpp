/*
 * Blends floats, colours and vectors; the last two call the float Lerp per part, so clamping is
 * the same for all.
 */
#include "tween/TweenLerp.h"

#include <algorithm>
#include <cmath>

namespace Tween {

float ClampNormalisedTime(const float _nTime) {
    // Tested before the clamp, whose comparisons are all false for NaN and would let it through.
    if (std::isnan(_nTime)) return 1.0f;
    return std::clamp(_nTime, 0.0f, 1.0f);
}

float Lerp(const float _curr, const float _target, const float _nTime) {
    // From 2 to 6, a time of 0.25 gives 3, and 1.5 is clamped to give 6.
    return _curr + (_target - _curr) * ClampNormalisedTime(_nTime);
}

platform::Rgba Lerp(const platform::Rgba& _curr, const platform::Rgba& _target, const float _nTime) {
    return {Lerp(_curr.r, _target.r, _nTime), Lerp(_curr.g, _target.g, _nTime),
            Lerp(_curr.b, _target.b, _nTime), Lerp(_curr.a, _target.a, _nTime)};
}

platform::Vec3 Lerp(const platform::Vec3& _curr, const platform::Vec3& _target, const float _nTime) {
    return {Lerp(_curr.x, _target.x, _nTime), Lerp(_curr.y, _target.y, _nTime),
            Lerp(_curr.z, _target.z, _nTime)};
}

}  // namespace Tween
