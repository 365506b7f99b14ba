#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenHandle.h"

// Scales its object in a repeating tween started on every enable; the tween ends when the component
// is disabled (as PositionAnimation's does).
class ScaleAnimation : public platform::Component {
public:
    platform::Vec3 scaleTo = platform::Vec3::One();  // the target local scale
    float duration = 0.0f;                           // seconds of one pass
    float delay = 0.0f;                              // seconds before the tween starts
    int loops = -1;                                  // passes; -1 endless
    platform::Ease ease = platform::kDefaultEase;
    platform::LoopType loopType = platform::LoopType::Restart;
    bool reset = false;                                 // back to startScale when disabled
    platform::Vec3 startScale = platform::Vec3::One();  // the local scale when last enabled

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::TweenHandle m_Tween;
};
