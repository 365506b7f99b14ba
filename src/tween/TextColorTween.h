#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "tween/ColorTween.h"

namespace Tween {

// Drives the colour of the UI text on its own object. Without one every set and move does nothing.
class TextColorTween : public ColorTween {
protected:
    void Init() override;  // finds the target again on every start
    void OnSetValue(platform::Rgba _val) override;
    void OnMoveValue(platform::Rgba _curr, platform::Rgba _target, float _nTime) override;

    platform::Ref<platform::Text> m_Text;
};

}  // namespace Tween
