/*
 * Maps progress from 0 to 1 onto one of 31 curves and translates between curves and names.
 * EaseValue clamps its input, then uses a small helper or a formula in place. Up to rounding the
 * curves start at 0 and end at 1, but the back and elastic ones leave that range on the way. One
 * table, kNames, feeds EaseName, EaseFromName and AllEases, so a new curve needs a row there as
 * well as a case in EaseValue.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;           // the usual overshoot (10 %)
// About 2.595, which alone overshoots by some 20 %; InOutBack halves its output, so about 10 %
// remains visible.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;      // in-out uses 0.45, its period stretched over two halves

// Four parabolas of equal steepness that meet at 1, where n is d squared. The shift puts each low
// point in the middle of its piece: the second runs from 1/d to 2/d, is centred on 1.5/d and dips
// to 0.75. At its ends the offset 0.5/d adds 7.5625 * 0.0331 = 0.25, which gives 1 again.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPower(const float t, const int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(const float t, const int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }
float InOutPower(const float t, const int power) {
    // The factor makes the halves meet at 0.5: for power 3, 4 * 0.5^3 = 0.5. The second half is
    // the first one turned about the centre.
    return t < 0.5f ? std::pow(2.0f, static_cast<float>(power - 1)) * std::pow(t, static_cast<float>(power))
                    : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(power)) * 0.5f;
}

float InElastic(const float t) {
    // The wave misses the start slightly, giving about -0.0005 at t = 0, so the ends bypass it.
    if (t <= 0.0f || t >= 1.0f) return t;
    // A quarter period of shift puts the sine at -1 when t = 1, so the curve arrives at 1 on a
    // crest.
    const float s = kElasticPeriod / 4.0f;
    return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * (2.0f * kPi) / kElasticPeriod);
}

float OutElastic(const float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    const float s = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / kElasticPeriod) + 1.0f;
}

float InOutElastic(const float t) {
    if (t <= 0.0f || t >= 1.0f) return t;
    constexpr float p = kElasticPeriod * 1.5f;
    const float s = p / 4.0f;
    // u runs from -1 to 1. At u = 0 the wave is -1, so the halves meet: 0.5 from the first, -0.5 +
    // 1 from the second.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * (2.0f * kPi) / p);
    return u < 0.0f ? -0.5f * std::pow(2.0f, 10.0f * u) * wave : 0.5f * std::pow(2.0f, -10.0f * u) * wave + 1.0f;
}

// The size is written by hand: a row too many does not compile, but a row too few leaves a blank
// pair at the end, which kAll would copy.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"}, {Ease::OutSine, "OutSine"}, {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"}, {Ease::OutQuad, "OutQuad"}, {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"}, {Ease::OutCubic, "OutCubic"}, {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"}, {Ease::OutQuart, "OutQuart"}, {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"}, {Ease::OutQuint, "OutQuint"}, {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"}, {Ease::OutExpo, "OutExpo"}, {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"}, {Ease::OutCirc, "OutCirc"}, {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"}, {Ease::OutBack, "OutBack"}, {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"}, {Ease::OutBounce, "OutBounce"}, {Ease::InOutBounce, "InOutBounce"},
}};

// Runs at compile time into static storage, so the span from AllEases stays valid for the whole
// run, in table order.
constexpr std::array<Ease, kNames.size()> MakeAll() {
    std::array<Ease, kNames.size()> all{};
    for (std::size_t i = 0; i < kNames.size(); ++i) all[i] = kNames[i].first;
    return all;
}
constexpr std::array<Ease, kNames.size()> kAll = MakeAll();

}  // namespace

float EaseValue(const Ease ease, const float tIn) {
    // Besides holding the ends, this keeps the circular curves real: at t = 1.2, InCirc would take
    // the root of 1 - 1.44.
    const float t = std::clamp(tIn, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine: return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // The exponential curves are pinned at the ends: 2^-10 is not quite 0.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) return t;
            // Both halves give 0.5 at the middle: 2^0 * 0.5 and (2 - 2^0) * 0.5.
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        // Dips below 0 before rising: at t = 0.4 it is 0.16 * (1.0806 - 1.7016), about -0.099.
        case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f;
            }
            const float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) * 0.5f;
        }
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a whole bounce at half size. At t = 0.25, OutBounce(0.5) = 0.765625, so
            // the result is (1 - 0.765625) * 0.5, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it acts as linear, in
    // line with EaseName's fallback.
    return t;
}

std::string_view EaseName(const Ease ease) {
    for (const auto& [value, name] : kNames)
        if (value == ease) return name;
    return "Linear";
}

// Matches the exact spelling, case included. An unknown name gives nullopt, so the caller can tell
// it from a real "Linear".
std::optional<Ease> EaseFromName(const std::string_view name) {
    for (const auto& [value, n] : kNames)
        if (n == name) return value;
    return std::nullopt;
}

std::span<const Ease> AllEases() { return kAll; }

}  // namespace platform
