#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

// Turns its object's world rotation toward `rotateTo` the short way, in a tween started once, on
// start; disabling and enabling again starts no other.
class RotationAnimation : public platform::Component {
public:
    platform::Vec3 rotateTo;  // target world rotation, Euler degrees
    float duration = 0.0f;    // seconds of one pass
    float delay = 0.0f;       // seconds before the tween starts
    int loopsCount = 0;       // passes; -1 endless, 0 reads as one
    platform::Ease ease = platform::kDefaultEase;
    platform::LoopType loopType = platform::LoopType::Restart;

    void Start() override;
};
