#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/menu/PageType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace platform {
class Animator;
}

namespace KilnCore::Menu {

// A full-screen UI page on its own scene object, turned on and off by the PageController. An animated
// page plays its transitions on the animator of its own object: a bool parameter "on" leads to the states
// "On" and "Off", and the page is on (or deactivates itself) once that state has played through.
//
//   state          object    isOn        targetState
//   off            inactive  false       "None" (no value before the first animated transition)
//   turning on     active    unchanged   "On"
//   on             active    true        "None"
//   turning off    active    unchanged   "Off"
class Page : public platform::Component {
public:
    static constexpr std::string_view FLAG_ON = "On";
    static constexpr std::string_view FLAG_OFF = "Off";
    static constexpr std::string_view FLAG_NONE = "None";

    // Scene-set.
    PageType type = PageType::None;  // the key the page is registered under
    bool useAnimation = false;       // transitions played by the animator on this object

    void Animate(bool _on);                // starts the transition; the object must be active to animate
    bool isOn() const { return m_IsOn; }   // fully on
    const std::string& targetState() const;  // "On"/"Off" while animating, "None" after; empty before the first

    void OnEnable() override { CheckAnimatorIntegrity(); }

protected:
    void CheckAnimatorIntegrity();  // an animated page looks its animator up; a missing one is a warning
    void Log(std::string_view text) const;
    void LogWarning(std::string_view text) const;

    platform::Ref<platform::Animator> m_Animator;
    bool m_IsOn = false;
    std::optional<std::string> m_TargetState;

private:
    platform::Animator* TransitionAnimator();  // the animator to play on, or none: then the page switches at once
    void Finish(bool _on);                      // the end state of a transition
    platform::Routine AwaitAnimation(bool _on);
    platform::RoutineHandle m_Transition;
};

}  // namespace KilnCore::Menu
