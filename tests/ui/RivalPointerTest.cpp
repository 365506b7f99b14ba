#include <gtest/gtest.h>

#include "platform/ui/UiSystem.h"
#include "scenario/LevelScene.h"
#include "ui/RivalPointer.h"

namespace {

// Level 1 in play; the rival is put where the test wants it, and the arrow looked at a frame later.
class RivalPointerTest : public scenario::LevelScene {
  protected:
    RivalPointerTest() {
        pointer = One<RivalPointer>();
        game->StartTheGame();
        engine.RunFrames(2);
    }
    void PutRival(const platform::Vec3& at) {
        rival->transform().SetPosition(at);
        engine.Step();
    }
    float Aspect() const { return platform::UiSystem::ScreenAspectOf(engine); }
    RivalPointer* pointer = nullptr;
};

TEST_F(RivalPointerTest, PointsAtTheRivalFromTheEdgeOnlyWhileItIsOffTheScreen) {
    ASSERT_NE(pointer, nullptr);
    PutRival(At(*player));
    EXPECT_FALSE(pointer->Pointing()) << "the rival beside the player is in sight";

    PutRival({60, 0, 7});  // far off to the right
    ASSERT_TRUE(pointer->Pointing());
    EXPECT_NEAR(pointer->Spot().x, 1.0f - pointer->edgeInset, 1e-3f);
    EXPECT_NEAR(pointer->Angle(), 0.0f, 30.0f);

    PutRival({5, 0, 200});  // far beyond the board's far side
    ASSERT_TRUE(pointer->Pointing());
    EXPECT_NEAR(pointer->Spot().y, 1.0f - pointer->topBand - pointer->edgeInset * Aspect(), 1e-3f) << "below the top bar";
    EXPECT_NEAR(pointer->Angle(), 90.0f, 30.0f);

    PutRival({-60, 0, 7});
    ASSERT_TRUE(pointer->Pointing());
    EXPECT_NEAR(pointer->Spot().x, pointer->edgeInset, 1e-3f);
    EXPECT_NEAR(std::abs(pointer->Angle()), 180.0f, 30.0f);

    game->PlayerLose(LoseCause::Obstacle);
    engine.Step();
    EXPECT_FALSE(pointer->Pointing()) << "the level is decided";
}

}  // namespace
