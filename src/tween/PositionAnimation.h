#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenHandle.h"

// Moves its object's local position in a repeating tween started on every enable.
//
// The offset of addToCurrentPosition is taken afresh from `moveTo` at each enable, so an object that is
// shown again bobs about where it then stands rather than drifting by one offset per show. The tween
// started by an enable ends when the component is disabled: a page turned on and off many times would
// otherwise pile endless tweens on one transform.
class PositionAnimation : public platform::Component {
public:
    bool addToCurrentPosition = false;  // moveTo is an offset from the local position at enable
    platform::Vec3 moveTo;              // the target local position, or the offset
    float duration = 0.0f;              // seconds of one pass
    float delay = 0.0f;                 // seconds before the tween starts
    int loops = -1;                     // passes; -1 endless
    platform::Ease ease = platform::kDefaultEase;
    platform::LoopType loopType = platform::LoopType::Restart;
    bool reset = false;            // back to startPosition when disabled
    platform::Vec3 startPosition;  // the local position when last enabled

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle m_Tween;
};
