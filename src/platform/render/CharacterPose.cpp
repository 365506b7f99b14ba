/*
 * Turns an animator's state into a pose by formula alone, remembering nothing between frames. Of
 * picks the formula by state name: looping states get their place within the cycle, while Fall
 * gets the raw time so that it can hold its last pose.
 */
#include "platform/render/CharacterPose.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kTwoPi = 6.2831853f;

// Keeps the fraction only, so 2.25 cycles played gives 0.25.
float Cycle(const AnimatorStateInfo& s) { return s.normalizedTime - std::floor(s.normalizedTime); }

CharacterPose Run(const float t) {
    CharacterPose p;
    const float step = std::sin(t * kTwoPi * 2.0f);  // two steps a cycle
    p.lift = 0.07f * std::fabs(step);
    p.lean = 12.0f;
    p.roll = 4.0f * step;
    // Flattest, at 0.96, when step crosses zero and the body is at its lowest.
    p.squash = 1.0f - 0.04f * std::fabs(std::cos(t * kTwoPi * 2.0f));
    p.stride = std::sin(t * kTwoPi);
    p.arms = 0.15f;
    return p;
}

CharacterPose Idle(const float t) {
    CharacterPose p;
    p.roll = 5.0f * std::sin(t * kTwoPi);
    p.squash = 1.0f + 0.03f * std::sin(t * kTwoPi * 2.0f);
    return p;
}

CharacterPose Dance(const float t) {
    CharacterPose p;
    p.lift = 0.32f * std::fabs(std::sin(t * kTwoPi));
    // One whole turn a cycle, so the jump from 360 back to 0 does not show.
    p.spin = 360.0f * t;
    p.squash = 1.0f + 0.08f * std::sin(t * kTwoPi * 2.0f);
    p.arms = 1.0f;
    p.stride = 0.3f * std::sin(t * kTwoPi * 2.0f);
    return p;
}

// Played once: ease into lying face down, with a small bounce at the end.
CharacterPose Fall(const float played) {
    CharacterPose p;
    const float t = std::clamp(played, 0.0f, 1.0f);
    const float ease = 1.0f - (1.0f - t) * (1.0f - t);
    // The second term fades to nothing at both ends. Halfway, ease is 0.75 and lean is 67.5 - 4 =
    // 63.5 degrees; from t = 1 on it rests at 90.
    p.lean = 90.0f * ease - 8.0f * std::sin(t * 3.14159265f) * (1.0f - t);
    p.arms = 0.8f * ease;
    return p;
}

}  // namespace

CharacterPose CharacterPose::Of(const AnimatorStateInfo& state) {
    if (state.IsName("Run")) return Run(Cycle(state));
    if (state.IsName("Idle")) return Idle(Cycle(state));
    if (state.IsName("Dance")) return Dance(Cycle(state));
    if (state.IsName("Fall")) return Fall(state.normalizedTime);
    return {};
}

Mat4 CharacterPose::Matrix() const {
    // Applied right to left: roll, then lean, then spin, so the body leans towards wherever the
    // spin has turned it.
    const Quat turn = Quat::AngleAxis(spin, Vec3::Up()) * Quat::AngleAxis(lean, Vec3::Right()) *
                      Quat::AngleAxis(roll, Vec3::Forward());
    return Mat4::TRS({0, lift, 0}, turn, {1, squash, 1});
}

}  // namespace platform
