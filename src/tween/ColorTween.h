#pragma once

#include "platform/math/Rgba.h"
#include "tween/KeyframeTween.h"

namespace Tween {

// Base of the colour tweens: starts its keyframes when enabled if runOnEnable is set, else on
// StartTween; stops them when disabled or on StopTween.
class ColorTween : public KeyframeTween<platform::Rgba> {
public:
    bool runOnEnable = true;

    void OnEnable() override {
        if (runOnEnable) Init();
    }
    void StartTween() { Init(); }    // a tween already running goes on beside the new one
    void StopTween() { Dispose(); }  // stops only the newest; nothing when never started
};

}  // namespace Tween
