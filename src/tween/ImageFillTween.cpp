/*
 * Feeds keyframe floats to an image's fill amount, set once per start and then moved every frame
 * by the base's tweener.
 */
#include "tween/ImageFillTween.h"

#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void ImageFillTween::Init() {
    m_Image = platform::Ref<platform::Image>(GetComponent<platform::Image>());
    FloatTween::Init();
}

void ImageFillTween::OnSetValue(const float _val) {
    if (platform::Image* target = m_Image.Get()) target->fillAmount = _val;
}

void ImageFillTween::OnMoveValue(const float _curr, const float _target, const float _nTime) {
    // The time arrives unclamped; a last frame at 1.04 is clamped in Lerp and gives `_target`.
    if (platform::Image* target = m_Image.Get()) target->fillAmount = Tween::Lerp(_curr, _target, _nTime);
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::ImageFillTween, "ImageFillTween") {
    Tween::KeyframeTweenFields(type);
}
