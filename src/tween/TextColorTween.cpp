/*
 * Feeds keyframe colours to the UI text on its own object, which is found before the base starts
 * the tweener.
 */
#include "tween/TextColorTween.h"

#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void TextColorTween::Init() {
    m_Text = platform::Ref<platform::Text>(GetComponent<platform::Text>());
    ColorTween::Init();
}

void TextColorTween::OnSetValue(const platform::Rgba _val) {
    if (platform::Text* target = m_Text.Get()) target->color = _val;
}

void TextColorTween::OnMoveValue(const platform::Rgba _curr, const platform::Rgba _target,
                                 const float _nTime) {
    // Alpha is blended like the other channels, so two keys that differ only in alpha fade the
    // text.
    if (platform::Text* target = m_Text.Get()) target->color = Tween::Lerp(_curr, _target, _nTime);
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::TextColorTween, "TextColorTween") {
    Tween::ColorTweenFields(type);
}
