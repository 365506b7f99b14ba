#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class RectTransform;
}

// While the level is in play and the rival is off the screen, an arrow at the edge of the screen points
// to it: on the line from the middle of the play area (the screen below the top bar's band) toward where
// the rival is, edgeInset of the width in from the edge, turned that way. Its object spans the canvas;
// the arrow is its child, switched on only while it points. "Off the screen" is the view figures' own
// test (the rival's middle outside the screen), so the arrow shows exactly when they count the rival out.
class RivalPointer : public platform::Component {
public:
    platform::Ref<platform::RectTransform> arrow;  // scene-set: drawn pointing right (+X)
    float edgeInset = 0.08f;                       // scene-set: share of the screen's width
    float topBand = 0.2f;                          // scene-set: share of the screen's height kept for the top bar

    static constexpr float kMaxShare = 0.45f;

    bool Pointing() const;        // the arrow is on
    platform::Vec2 Spot() const;  // where it is, as shares of the screen from the lower left
    float Angle() const;          // which way, degrees counter-clockwise from +X

    void LateUpdate() override;  // after the camera has moved this frame

private:
    void Show(bool on);

    platform::Vec2 spot_;
    float angle_ = 0.0f;
};
