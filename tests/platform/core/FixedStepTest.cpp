#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {
namespace {

class StepCounter : public Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

struct FixedStepCase {
    const char* name;
    float delta;
    std::vector<float> scales;  // one run of frames per scale, in turn
    int framesPerScale;
};

void PrintTo(const FixedStepCase& c, std::ostream* os) { *os << c.name; }

class FixedStepTest : public ::testing::TestWithParam<FixedStepCase> {};

// The step count follows the scaled time that has passed, frame delta and time scale changes aside.
TEST_P(FixedStepTest, StepCountFollowsScaledTime) {
    const FixedStepCase& c = GetParam();
    EngineConfig config;
    config.fixedDelta = c.delta;
    Engine engine(config);
    const StepCounter& counter = engine.CreateObject("c").AddComponent<StepCounter>();
    double scaled = 0.0;
    for (const float scale : c.scales) {
        engine.time().SetTimeScale(scale);
        for (int i = 0; i < c.framesPerScale; ++i) {
            engine.Step();
            scaled += engine.time().DeltaTime();
        }
    }
    const double expected = std::floor(scaled / engine.time().FixedDeltaTime());
    EXPECT_NEAR(counter.steps, expected, 1.0);
    EXPECT_NEAR(engine.time().GameTimeExact(), scaled, 1e-6 * c.framesPerScale);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepTest,
    ::testing::Values(FixedStepCase{"sixty_hertz_ish", 0.0166f, {1.0f}, 6000},
                      FixedStepCase{"exact_step_frames", 0.02f, {1.0f}, 5000},
                      FixedStepCase{"scale_changes_mid_run", 0.0166f, {1.0f, 0.25f, 0.0f, 2.0f, 1.0f}, 1000},
                      FixedStepCase{"long_frames_are_capped", 5.0f, {1.0f}, 30}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(FrameDelta, IsCappedAtAThirdOfASecond) {
    EngineConfig config;
    config.fixedDelta = 5.0f;
    Engine engine(config);
    const StepCounter& counter = engine.CreateObject("c").AddComponent<StepCounter>();
    engine.Step();
    EXPECT_FLOAT_EQ(engine.time().UnscaledDeltaTime(), Time::kMaxDelta);
    EXPECT_NEAR(counter.steps, 16, 1);  // 0.333 s of 0.02 s steps
}

// A step length set in code below the sane range (the project file refuses it) and a large time scale
// both ask for thousands of steps in one frame: the frame runs at most kMaxFixedStepsPerFrame of them.
TEST(FixedSteps, OneFrameRunsABoundedNumberOfSteps) {
    const std::pair<float, float> cases[] = {{1e-8f, 1.0f}, {1e-5f, 1.0f}, {0.02f, 1000.0f}};
    for (const auto& [step, scale] : cases) {
        SCOPED_TRACE(step);
        EngineConfig config;
        config.fixedDelta = Time::kMaxDelta;
        Engine engine(config);
        const StepCounter& counter = engine.CreateObject("c").AddComponent<StepCounter>();
        engine.time().SetFixedDeltaTime(step);
        engine.time().SetTimeScale(scale);
        engine.Step();
        EXPECT_EQ(counter.steps, Engine::kMaxFixedStepsPerFrame);
        engine.Step();  // the remainder was dropped, not carried into a growing backlog
        EXPECT_EQ(counter.steps, 2 * Engine::kMaxFixedStepsPerFrame);
    }
}

}  // namespace
}  // namespace platform
