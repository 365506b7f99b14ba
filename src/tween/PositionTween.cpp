/*
 * Writes keyframe vectors to the local position of its own transform: the first key as it is, then
 * each frame a blend of the current segment's two keys.
 */
#include "tween/PositionTween.h"

#include "platform/scene/Transform.h"
#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void PositionTween::OnSetValue(const platform::Vec3 _val) {
    transform().SetLocalPosition(_val);
}

void PositionTween::OnMoveValue(const platform::Vec3 _curr, const platform::Vec3 _target,
                                const float _nTime) {
    transform().SetLocalPosition(Tween::Lerp(_curr, _target, _nTime));
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::PositionTween, "PositionTween") {
    Tween::KeyframeTweenFields(type);
}
