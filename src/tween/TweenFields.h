#pragma once

#include "platform/data/Registration.h"

namespace Tween {

// The scene fields every keyframe tween component shares.
template <class T>
void KeyframeTweenFields(platform::TypeBuilder<T>& type) {
    type.Field("keys", &T::keys)
        .Field("duration", &T::duration)
        .Field("delay", &T::delay)
        .Field("wrap", &T::wrap);
}

// The colour tweens add the start flag and their two public calls.
template <class T>
void ColorTweenFields(platform::TypeBuilder<T>& type) {
    KeyframeTweenFields(type);
    type.Field("runOnEnable", &T::runOnEnable)
        .Method("StartTween", &T::StartTween)
        .Method("StopTween", &T::StopTween);
}

}  // namespace Tween
