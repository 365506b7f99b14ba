#include "core/menu/Page.h"

#include "platform/anim/Animator.h"
#include "core/menu/PageFields.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace KilnCore::Menu {

namespace {
const std::string kNoTarget;
}

const std::string& Page::targetState() const { return m_TargetState ? *m_TargetState : kNoTarget; }

void Page::Animate(const bool _on) {
    platform::Animator* animator = TransitionAnimator();
    if (!animator) {
        Finish(_on);
        return;
    }
    animator->SetBool("on", _on);
    StopRoutine(m_Transition);
    m_Transition = StartRoutine(AwaitAnimation(_on), "AwaitAnimation");
}

platform::Animator* Page::TransitionAnimator() {
    if (!useAnimation) return nullptr;
    // Screens with an enable step of their own skip the lookup; they animate all the same. A page marked
    // animated without an animator has had its warning and switches at once rather than never.
    if (!m_Animator) m_Animator = GetComponent<platform::Animator>();
    return m_Animator.Get();
}

void Page::Finish(const bool _on) {
    m_IsOn = _on;
    if (!_on) gameObject().SetActive(false);
}

platform::Routine Page::AwaitAnimation(const bool _on) {
    m_TargetState = std::string(_on ? FLAG_ON : FLAG_OFF);
    const std::string target = *m_TargetState;
    while (true) {
        const platform::Animator* animator = m_Animator.Get();
        if (!animator) break;  // destroyed under the page: finish rather than wait forever
        const platform::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
        if (state.IsName(target) && state.normalizedTime >= 1.0f) break;
        co_await platform::NextFrame{};
    }
    m_TargetState = std::string(FLAG_NONE);
    Log("Page [" + PageTypeName(type) + "] finished transitioning to " +
        (_on ? "<color=#0f0>on</color>." : "<color=#f00>off</color>."));
    Finish(_on);
}

void Page::CheckAnimatorIntegrity() {
    if (!useAnimation) return;
    m_Animator = GetComponent<platform::Animator>();
    if (!m_Animator)
        LogWarning("You opted to animate page [" + PageTypeName(type) +
                   "], but no Animator component exists on the object.");
}

void Page::Log(const std::string_view text) const { platform::Log::Line("[Page]: " + std::string(text)); }

void Page::LogWarning(const std::string_view text) const {
    platform::Log::Warning("[Page]: " + std::string(text));
}

BOARDCUT_REGISTER_COMPONENT(Page, "Page") { DescribePageFields(type); }

}  // namespace KilnCore::Menu
