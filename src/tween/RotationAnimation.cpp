/*
 * Starts a single world-rotation tween on start and chains its ease, loops and delay onto it.
 */
#include "tween/RotationAnimation.h"

#include "platform/data/Registration.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

void RotationAnimation::Start() {
    // The returned handle is not kept, as this class never stops the tween; Shortest makes it turn
    // the short way to the target.
    platform::TweenRotation(transform(), rotateTo, duration, platform::RotateMode::Shortest)
        .SetEase(ease)
        .SetLoops(loopsCount, loopType)
        .SetDelay(delay);
}

BOARDCUT_REGISTER_COMPONENT(RotationAnimation, "RotationAnimation") {
    type.Field("rotateTo", &RotationAnimation::rotateTo)
        .Field("duration", &RotationAnimation::duration)
        .Field("delay", &RotationAnimation::delay)
        .Field("loopsCount", &RotationAnimation::loopsCount)
        .Field("ease", &RotationAnimation::ease)
        .Field("loopType", &RotationAnimation::loopType);
}
