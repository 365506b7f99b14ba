/*
 * Starts a local-position tween on enable and kills it on disable, with the handle kept in
 * between.
 */
#include "tween/PositionAnimation.h"

#include "platform/data/Registration.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void PositionAnimation::OnEnable() {
    // Read before the tween starts, since both the offset and the reset are measured from it.
    startPosition = transform().LocalPosition();
    // From (1, 0, 0) with moveTo (0, 2, 0), the target is (1, 2, 0) as an offset and (0, 2, 0)
    // otherwise.
    const platform::Vec3 target = addToCurrentPosition ? moveTo + startPosition : moveTo;
    m_Tween = platform::TweenLocalPosition(transform(), target, duration);
    m_Tween.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay);
}

void PositionAnimation::OnDisable() {
    // Killed before the reset, so that no running tween moves the object off the restored
    // position.
    m_Tween.Kill();
    if (reset) transform().SetLocalPosition(startPosition);
}

BOARDCUT_REGISTER_COMPONENT(PositionAnimation, "PositionAnimation") {
    type.Field("addToCurrentPosition", &PositionAnimation::addToCurrentPosition)
        .Field("moveTo", &PositionAnimation::moveTo)
        .Field("duration", &PositionAnimation::duration)
        .Field("delay", &PositionAnimation::delay)
        .Field("loops", &PositionAnimation::loops)
        .Field("ease", &PositionAnimation::ease)
        .Field("loopType", &PositionAnimation::loopType)
        .Field("reset", &PositionAnimation::reset);
}
