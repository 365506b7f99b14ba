#pragma once

namespace Tween {

// A value at a place on the normalised time line of one run of a tweener. Only differences between
// the nTime of two keys matter.
template <class T>
class Keyframe {
public:
    T value{};
    float nTime = 0.0f;

    Keyframe() = default;
    Keyframe(const T _val, const float _n) : value(_val), nTime(_n) {}
};

}  // namespace Tween
