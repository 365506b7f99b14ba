/*
 * Writes keyframe vectors to the local scale of its own transform.
 */
#include "tween/ScaleTween.h"

#include "platform/scene/Transform.h"
#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void ScaleTween::OnSetValue(const platform::Vec3 _val) {
    transform().SetLocalScale(_val);
}

void ScaleTween::OnMoveValue(const platform::Vec3 _curr, const platform::Vec3 _target, const float _nTime) {
    // Each axis is blended on its own: from 1 to 3 at time 0.25 gives 1.5.
    transform().SetLocalScale(Tween::Lerp(_curr, _target, _nTime));
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::ScaleTween, "ScaleTween") {
    Tween::KeyframeTweenFields(type);
}
