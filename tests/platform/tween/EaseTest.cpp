/*
 * Tests the easing curves as plain functions from progress to eased value, and the conversion of
 * curve and loop names to and from text. A table pins single points of the curves, while a loop
 * over AllEases checks the two ends that all curves share. Values between the ends may leave the
 * range 0 to 1, as the Back and Elastic rows show.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace platform {
namespace {

struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EaseCase.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << EaseName(c.ease) << " at " << c.t; }

class EaseValueTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValueTest, MatchesTheCurve) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

// For example, InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 it mirrors that to 1 -
// 0.125 = 0.875. The last two rows lie outside 0 to 1 and show that progress is clamped: OutQuad
// at 2 gives its end value 1.
INSTANTIATE_TEST_SUITE_P(
    Table, EaseValueTest,
    ::testing::Values(
        EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InSine, 0.5f, 0.29289322f},
        EaseCase{Ease::OutSine, 0.5f, 0.70710678f}, EaseCase{Ease::InOutSine, 0.25f, 0.14644661f},
        EaseCase{Ease::InOutSine, 0.5f, 0.5f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
        EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
        EaseCase{Ease::InQuart, 0.5f, 0.0625f}, EaseCase{Ease::OutQuart, 0.5f, 0.9375f},
        EaseCase{Ease::InOutQuart, 0.75f, 0.96875f}, EaseCase{Ease::InQuint, 0.5f, 0.03125f},
        EaseCase{Ease::OutQuint, 0.5f, 0.96875f}, EaseCase{Ease::InOutQuint, 0.25f, 0.015625f},
        EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
        EaseCase{Ease::InOutExpo, 0.5f, 0.5f}, EaseCase{Ease::InCirc, 0.5f, 0.13397460f},
        EaseCase{Ease::OutCirc, 0.5f, 0.86602540f}, EaseCase{Ease::InOutCirc, 0.5f, 0.5f},
        EaseCase{Ease::InBack, 0.5f, -0.08769750f}, EaseCase{Ease::OutBack, 0.5f, 1.08769750f},
        EaseCase{Ease::InOutBack, 0.5f, 0.5f}, EaseCase{Ease::InElastic, 0.5f, -0.015625f},
        EaseCase{Ease::OutElastic, 0.5f, 1.015625f}, EaseCase{Ease::InOutElastic, 0.5f, 0.5f},
        EaseCase{Ease::InBounce, 0.5f, 0.234375f}, EaseCase{Ease::OutBounce, 0.5f, 0.765625f},
        EaseCase{Ease::InOutBounce, 0.25f, 0.1171875f}, EaseCase{Ease::Linear, -1.0f, 0.0f},
        EaseCase{Ease::OutQuad, 2.0f, 1.0f}));

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const Ease ease : AllEases()) {
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f) << EaseName(ease);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f) << EaseName(ease);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    // Pins the number of curves, so adding one to the list means changing this too.
    EXPECT_EQ(AllEases().size(), 31u);
    for (const Ease ease : AllEases()) EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    // An unknown name gives an empty optional, not some default curve.
    EXPECT_FALSE(EaseFromName("outQuad").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    for (const LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental})
        EXPECT_EQ(LoopTypeFromName(LoopTypeName(type)), type);
    EXPECT_FALSE(LoopTypeFromName("PingPong").has_value());
}

}  // namespace
}  // namespace platform
