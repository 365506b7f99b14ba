/*
 * Feeds out-of-range numbers to component fields and expects each field to hold a legal value
 * after the first engine step, with a logged line naming the object and the field. Each table row
 * carries a maker that adds its component, writes the number and returns a reader, so the one test
 * body works for unrelated component types.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "characters/CameraFollow.h"
#include "obstacles/Ball.h"
#include "obstacles/Boat.h"
#include "obstacles/BulletsSpawner.h"
#include "obstacles/CirclesSpawner.h"
#include "obstacles/ObstacleMoving.h"
#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneObject.h"

namespace {

struct Limit {
    const char* field;
    float given;
    float expected;
    // Adds the component with the given value to an object and returns a reader of the value it uses.
    std::function<std::function<float()>(platform::SceneObject&, float)> make;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Limit;
// without it a failing row would print as raw bytes.
void PrintTo(const Limit& c, std::ostream* os) { *os << c.field << " = " << c.given << " (uses " << c.expected << ")"; }

// C is deduced from the member pointer, so Maker(&Ball::speed) adds a Ball. For an inherited field
// C would be the base class that declares it.
template <class C>
auto Maker(float C::*member) {
    return [member](platform::SceneObject& object, const float value) -> std::function<float()> {
        C& c = object.AddComponent<C>();
        c.*member = value;
        // The reader holds a reference to the component, so it may be called only while the engine
        // that owns the object lives.
        return [&c, member] { return c.*member; };
    };
}

class ObstacleLimitsTest : public ::testing::TestWithParam<Limit> {};

// A scene value out of range is clamped on start, with an error naming the object and the field.
TEST_P(ObstacleLimitsTest, OutOfRangeSceneValuesAreClampedWithAnError) {
    const Limit limit = GetParam();
    platform::Engine engine;
    platform::AddDefaultServices(engine);
    platform::LogCapture log;
    platform::SceneObject& object = engine.CreateObject("Obstacle");
    const auto used = limit.make(object, limit.given);
    engine.Step();
    EXPECT_EQ(used(), limit.expected);
    const auto& lines = log.Warnings();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find("\"Obstacle\"") != std::string::npos && line.find(limit.field) != std::string::npos;
    })) << (lines.empty() ? "no error" : lines.front());
}

// Comparisons with NaN are false, so a clamp made of plain < and > would let it through; its row
// expects the minimum.
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Fields, ObstacleLimitsTest,
    ::testing::Values(Limit{"speed", 1e9f, Ball::kMaxSpeed, Maker(&Ball::speed)},
                      Limit{"speed", -1, 0, Maker(&Ball::speed)},
                      Limit{"checkLoseDelay", 1e9f, Ball::kMaxCheckLoseDelay, Maker(&Ball::checkLoseDelay)},
                      Limit{"movmentSpeed", 500, Boat::kMaxMovmentSpeed, Maker(&Boat::movmentSpeed)},
                      Limit{"spawnDuration", 0, BulletsSpawner::kMinSpawnDuration, Maker(&BulletsSpawner::spawnDuration)},
                      Limit{"spawnDuration", kNan, CirclesSpawner::kMinSpawnDuration, Maker(&CirclesSpawner::spawnDuration)},
                      Limit{"spawnDuration", 1e7f, CirclesSpawner::kMaxSpawnDuration, Maker(&CirclesSpawner::spawnDuration)},
                      Limit{"speed", 1e6f, ObstacleMoving::kMaxSpeed, Maker(&ObstacleMoving::speed)},
                      Limit{"smothnes", -2, 0, Maker(&CameraFollow::smothnes)}));

}  // namespace
