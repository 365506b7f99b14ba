/*
 * Feeds keyframe colours to the UI image on its own object. Init finds the image and lets the base
 * start a tweener, whose events then call the two handlers.
 */
#include "tween/ImageColorTween.h"

#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void ImageColorTween::Init() {
    // Found before the base starts the routine, so the handlers have their target from the first
    // call.
    m_Image = platform::Ref<platform::Image>(GetComponent<platform::Image>());
    ColorTween::Init();
}

void ImageColorTween::OnSetValue(const platform::Rgba _val) {
    if (platform::Image* target = m_Image.Get()) target->color = _val;
}

void ImageColorTween::OnMoveValue(const platform::Rgba _curr, const platform::Rgba _target,
                                  const float _nTime) {
    if (platform::Image* target = m_Image.Get()) target->color = Tween::Lerp(_curr, _target, _nTime);
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::ImageColorTween, "ImageColorTween") {
    Tween::ColorTweenFields(type);
}
