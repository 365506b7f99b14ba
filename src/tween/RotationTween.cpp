/*
 * Writes keyframe vectors to the local rotation as Euler degrees.
 */
#include "tween/RotationTween.h"

#include "platform/scene/Transform.h"
#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void RotationTween::OnSetValue(const platform::Vec3 _val) {
    transform().SetLocalEulerAngles(_val);
}

void RotationTween::OnMoveValue(const platform::Vec3 _curr, const platform::Vec3 _target,
                                const float _nTime) {
    // Each angle is blended as a plain number, without wrapping at 360: from 350 to 10, half way
    // is 180.
    transform().SetLocalEulerAngles(Tween::Lerp(_curr, _target, _nTime));
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::RotationTween, "RotationTween") {
    Tween::KeyframeTweenFields(type);
}
