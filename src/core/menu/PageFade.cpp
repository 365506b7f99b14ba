/*
 * Copies the progress of the animator's first layer into the page's alpha once per frame, after
 * the ordinary updates.
 */
#include "core/menu/PageFade.h"

#include <algorithm>

#include "core/menu/Page.h"
#include "platform/anim/Animator.h"
#include "platform/data/Registration.h"
#include "platform/ui/CanvasGroup.h"

namespace KilnCore::Menu {

void PageFade::LateUpdate() {
    const platform::Animator* animator = GetComponent<platform::Animator>();
    platform::CanvasGroup* group = GetComponent<platform::CanvasGroup>();
    if (!animator || !group) return;
    const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const float played = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    // Every state but "On" counts as falling: at 0.25 played, "On" gives 0.25, another state 0.75.
    group->alpha = state.IsName(Page::FLAG_ON) ? played : 1.0f - played;
}

BOARDCUT_REGISTER_COMPONENT(PageFade, "PageFade") {}

}  // namespace KilnCore::Menu
