#pragma once

#include "platform/math/Vec3.h"
#include "tween/KeyframeTween.h"

namespace Tween {

// Base of the transform tweens: starts its keyframes whenever enabled, stops them when disabled.
class Vector3Tween : public KeyframeTween<platform::Vec3> {
public:
    void OnEnable() override { Init(); }
};

}  // namespace Tween
