#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace platform {

// The named easing curves of the tween library (Robert Penner's set). Each maps the linear progress
// t of a pass, 0..1, to the eased progress; every curve gives 0 at t = 0 and 1 at t = 1, and Back and
// Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;  // what a tween uses until SetEase

float EaseValue(Ease ease, float t);                      // eased progress; t clamped to 0..1
std::string_view EaseName(Ease ease);                     // "Linear", "InSine", ... as in the enum
std::optional<Ease> EaseFromName(std::string_view name);  // exact, case-sensitive; empty if unknown
std::span<const Ease> AllEases();                         // every value, in enum order

}  // namespace platform
