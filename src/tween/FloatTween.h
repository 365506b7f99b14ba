#pragma once

#include "tween/KeyframeTween.h"

namespace Tween {

// Base of the float tweens: starts its keyframes whenever enabled, stops them when disabled.
class FloatTween : public KeyframeTween<float> {
public:
    void OnEnable() override { Init(); }
};

}  // namespace Tween
