#pragma once

#include "tween/Vector3Tween.h"

namespace Tween {

// Drives its own transform's local rotation from Euler degrees, interpolating the angles first: (0, 0, 0) to
// (0, 0, 360) is a full turn.
class RotationTween : public Vector3Tween {
protected:
    void OnSetValue(platform::Vec3 _val) override;
    void OnMoveValue(platform::Vec3 _curr, platform::Vec3 _target, float _nTime) override;
};

}  // namespace Tween
