#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render/RenderScale.h"

namespace platform {
namespace {

constexpr double kBudget = 1000.0 / 60.0;

// A renderer whose frames cost a fixed part plus a part in proportion to the scene's pixels.
struct Machine {
    double fixedMs;
    double pixelsMsAtFullScale;
    double Cost(const float scale) const { return fixedMs + pixelsMsAtFullScale * scale * scale; }
};

// The scale after each of `frames` frames, each costing what `cost` says at the scale it was drawn at.
std::vector<float> Drive(RenderScale& scale, const int frames, const std::function<double(float, int)>& cost) {
    std::vector<float> seen;
    for (int f = 0; f < frames; ++f) {
        scale.AddFrame(cost(scale.Scale(), f), kBudget);
        seen.push_back(scale.Scale());
    }
    return seen;
}

int Changes(const std::vector<float>& seen) {
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1] ? 1 : 0;
    return changes;
}

// From the whole resolution the scale settles at a scale whose frames fit the budget, at most a step
// under the largest that does (a calm try finds that one), and holds it but for short tries of the step
// above, ever rarer: few frames of a long run are late.
TEST(RenderScaleTest, SettlesWithinTheBudgetAndHoldsIt) {
    for (const Machine m : {Machine{3, 8}, Machine{4, 14}, Machine{4, 24}, Machine{2, 30}, Machine{6, 60}}) {
        RenderScale scale;
        int late = 0;
        const auto seen = Drive(scale, 6000, [&](const float s, int) {
            late += m.Cost(s) > RenderScale::kLate * kBudget ? 1 : 0;
            return m.Cost(s);
        });
        const float settled = seen.back();
        std::size_t fits = RenderScale::kScales.size() - 1;  // the largest scale that fits
        while (fits > 0 && m.Cost(RenderScale::kScales[fits - 1]) <= RenderScale::kLate * kBudget) --fits;
        const std::size_t below = std::min(fits + 1, RenderScale::kScales.size() - 1);
        EXPECT_GE(settled, RenderScale::kScales[below] - 1e-4f) << m.pixelsMsAtFullScale;
        if (settled > RenderScale::kLowest) {
            EXPECT_LE(m.Cost(settled), RenderScale::kLate * kBudget) << m.pixelsMsAtFullScale;
        }
        const auto half = seen.begin() + static_cast<std::ptrdiff_t>(seen.size() / 2);
        const auto held = std::count(half, seen.end(), settled);
        EXPECT_GT(held, static_cast<long>(0.97 * static_cast<double>(seen.end() - half))) << m.pixelsMsAtFullScale;
        if (m.Cost(RenderScale::kLowest) <= RenderScale::kLate * kBudget) {
            EXPECT_LT(late, static_cast<int>(seen.size() / 50)) << m.pixelsMsAtFullScale;
        }
    }
}

// A frame twice over the budget at the whole resolution goes down in one window, not a step at a time.
TEST(RenderScaleTest, ALateWindowStepsDownAsFarAsItsCostSays) {
    RenderScale scale;
    Drive(scale, RenderScale::kWindow, [](float, int) { return 2.0 * kBudget; });
    EXPECT_NEAR(scale.Scale(), 0.6f, 1e-4f);  // sqrt(0.8 / 2) = 0.63, rounded down to a step
}

// Two or three hitches in a window (a scene load, a shader's first use) move nothing.
TEST(RenderScaleTest, AFewHitchesInAWindowAreNotATrend) {
    RenderScale scale;
    const auto seen = Drive(scale, 20 * RenderScale::kWindow,
                          [](float, const int f) { return f % RenderScale::kWindow < 3 ? 150.0 : 8.0; });
    EXPECT_EQ(Changes(seen), 0);
    EXPECT_EQ(scale.Scale(), 1.0f);
}

// Where the whole resolution is just too costly but its step down has room, the whole resolution is tried
// again ever more rarely: each late try doubles the pause before the next.
TEST(RenderScaleTest, AStepThatRanLateIsTriedAgainEverMoreRarely) {
    RenderScale scale;
    const auto seen = Drive(scale, 8000, [](const float s, int) { return s > 0.99f ? 16.0 : 11.0; });
    std::vector<int> tries;  // frames at which the whole resolution was taken up again
    for (std::size_t f = 1; f < seen.size(); ++f)
        if (seen[f] == 1.0f && seen[f - 1] != 1.0f) tries.push_back(static_cast<int>(f));
    ASSERT_GE(tries.size(), 3u);
    EXPECT_LE(tries.size(), 6u);
    for (std::size_t i = 2; i < tries.size(); ++i)
        EXPECT_GT(tries[i] - tries[i - 1], tries[i - 1] - tries[i - 2]) << "try " << i;
    EXPECT_GT(tries[0], static_cast<int>(RenderScale::kFirstPause));
}

// A browser's frames come at the display's pace, so only missed frames show: the scale stays while
// frames come on time, goes down when they are missed, and after a calm pause tries a step up again,
// going back after a few frames when that step misses frames again.
TEST(RenderScaleTest, IntervalsStepDownOnMissedFramesAndProbeUpAfterACalm) {
    RenderScale onTime(RenderScale::Cost::Interval);
    const auto steady = Drive(onTime, 2000, [](float, const int f) { return kBudget + (f % 3) * 0.6; });
    EXPECT_EQ(Changes(steady), 0);
    EXPECT_EQ(onTime.Scale(), 1.0f);

    // Frames miss every other vsync at the whole resolution and come on time below it.
    RenderScale scale(RenderScale::Cost::Interval);
    const auto seen = Drive(scale, 4000, [](const float s, int) { return s > 0.99f ? 2.0 * kBudget : kBudget; });
    EXPECT_LT(seen[RenderScale::kWindow], 1.0f);
    EXPECT_EQ(seen.back(), 0.65f) << "back to the highest step that holds";
    const auto atWhole = std::count(seen.begin() + RenderScale::kWindow, seen.end(), 1.0f);
    EXPECT_GT(atWhole, 0) << "the whole resolution is tried again";
    EXPECT_LT(atWhole, 4 * RenderScale::kProbeWindow) << "and dropped after a few frames each time";
}

}  // namespace
}  // namespace platform
