/*
 * Runs a local-scale tween from enable to disable.
 */
#include "tween/ScaleAnimation.h"

#include "platform/data/Registration.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void ScaleAnimation::OnEnable() {
    // Taken anew on each enable, before the tween changes the scale, so a reset returns to the
    // scale of this showing and not of the first.
    startScale = transform().LocalScale();
    m_Tween = platform::TweenLocalScale(transform(), scaleTo, duration);
    m_Tween.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay);
}

void ScaleAnimation::OnDisable() {
    // The tween must end before the scale is restored, or it could overwrite the restored value.
    m_Tween.Kill();
    if (reset) transform().SetLocalScale(startScale);
}

BOARDCUT_REGISTER_COMPONENT(ScaleAnimation, "ScaleAnimation") {
    type.Field("scaleTo", &ScaleAnimation::scaleTo)
        .Field("duration", &ScaleAnimation::duration)
        .Field("delay", &ScaleAnimation::delay)
        .Field("loops", &ScaleAnimation::loops)
        .Field("ease", &ScaleAnimation::ease)
        .Field("loopType", &ScaleAnimation::loopType)
        .Field("reset", &ScaleAnimation::reset);
}
