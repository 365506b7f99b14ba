#pragma once

#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Ref.h"
#include "tween/ColorTween.h"

namespace Tween {

// Drives the colour of the sprite renderer on its own object. Without one every set and move does nothing.
class SpriteColorTween : public ColorTween {
protected:
    void Init() override;  // finds the target again on every start
    void OnSetValue(platform::Rgba _val) override;
    void OnMoveValue(platform::Rgba _curr, platform::Rgba _target, float _nTime) override;

    platform::Ref<platform::SpriteRenderer> m_Sprite;
};

}  // namespace Tween
