#pragma once

#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "tween/FloatTween.h"

namespace Tween {

// Drives the fill amount of the UI image on its own object. Without one every set and move does nothing.
class ImageFillTween : public FloatTween {
protected:
    void Init() override;  // finds the target again on every start
    void OnSetValue(float _val) override;
    void OnMoveValue(float _curr, float _target, float _nTime) override;

    platform::Ref<platform::Image> m_Image;
};

}  // namespace Tween
