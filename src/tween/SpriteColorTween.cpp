/*
 * Feeds keyframe colours to the sprite renderer on its own object, through the set and move events
 * of the tweener that the base starts.
 */
#include "tween/SpriteColorTween.h"

#include "tween/TweenFields.h"
#include "tween/TweenLerp.h"

namespace Tween {

void SpriteColorTween::Init() {
    // Looked up before the base starts the routine, whose events write to this target.
    m_Sprite = platform::Ref<platform::SpriteRenderer>(GetComponent<platform::SpriteRenderer>());
    ColorTween::Init();
}

void SpriteColorTween::OnSetValue(const platform::Rgba _val) {
    if (platform::SpriteRenderer* target = m_Sprite.Get()) target->color = _val;
}

void SpriteColorTween::OnMoveValue(const platform::Rgba _curr, const platform::Rgba _target,
                                   const float _nTime) {
    // With alpha going from 1 to 0, a time of 0.25 gives 0.75.
    if (platform::SpriteRenderer* target = m_Sprite.Get())
        target->color = Tween::Lerp(_curr, _target, _nTime);
}

}  // namespace Tween

BOARDCUT_REGISTER_COMPONENT(Tween::SpriteColorTween, "SpriteColorTween") {
    Tween::ColorTweenFields(type);
}
