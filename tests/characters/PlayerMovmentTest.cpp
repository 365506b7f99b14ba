/*
 * Walks a PlayerMovment over a small board of blocks and checks where it stands, which way it
 * faces and which directions it has queued. Build must come first, as it makes the engine, board
 * and character; the tests then feed drags and run frames. A drag made during a step waits in the
 * queue until the character reaches the next grid point, where the enabled blocks decide whether
 * it can go on. Drags are accepted before Active(true), but nothing moves until then.
 */
#include "characters/PlayerMovment.h"

#include <gtest/gtest.h>

#include <vector>

#include "characters/TestBoard.h"
#include "platform/math/Quat.h"

namespace {

using platform::Vec3;

// A character on a 7 × 7 board (x, z in 0..6), starting at `start` facing `startDirection`.
class PlayerMovmentTest : public ::testing::Test {
protected:
    // Replaces the whole engine, so a second call within a test starts over with an empty queue.
    // Pointers taken from the earlier engine are dead afterwards; the blocks, animator and
    // movement members are set anew here.
    void Build(const Vec3 start = {3, 0, 3}, const Vec3 startDirection = Vec3::Forward(), const float dt = 0.02f) {
        engine_ = std::make_unique<platform::Engine>(testboard::FixedStep(dt));
        platform::Engine& e = *engine_;
        testboard::NameLayers(e);
        e.Construct([&] {
            blocks = testboard::AddBlocks(e, 0, 0, 6, 6);
            platform::SceneObject& c = e.CreateObject("character");
            c.transform().SetPosition(start);
            platform::SceneObject& model = e.CreateObject("model", &c.transform());
            animator = &c.AddComponent<platform::Animator>();
            animator->SetController(testboard::CharacterAnimator());
            movement = &c.AddComponent<PlayerMovment>();
            movement->animator = animator;
            movement->character = &model.transform();
            movement->speed = 5.0f;
            movement->startDirection = startDirection;
        });
        e.Step();  // Start
    }
    Vec3 Position() const { return movement->transform().Position(); }
    float Facing() const { return movement->character->EulerAngles().y; }
    // Stops on the first frame that ends at the point, so the checks that follow see the choice
    // made on arrival. At speed 5 a 0.02 s frame covers 0.1, so 200 frames allow about 20 units. A
    // failed ASSERT leaves only this helper, and the calling test carries on.
    void RunUntilAt(const Vec3& point, const int maxFrames = 200) {
        for (int i = 0; i < maxFrames && Position() != point; ++i) engine_->Step();
        ASSERT_EQ(Position(), point);
    }
    void Drag(const float x, const float y) { movement->MovementInputControll(x, y); }
    // Switches off only the collider: the object stays in the scene and in the list. The height in
    // the comparison must match the block centres, which lie at y = -0.5.
    void RemoveBlock(const int x, const int z) {
        for (platform::SceneObject* b : blocks)
            if (b->transform().Position() == Vec3(static_cast<float>(x), -0.5f, static_cast<float>(z)))
                b->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    }

    std::unique_ptr<platform::Engine> engine_;
    std::vector<platform::SceneObject*> blocks;
    platform::Animator* animator = nullptr;
    PlayerMovment* movement = nullptr;
};

TEST_F(PlayerMovmentTest, DragsTurnIntoDirections) {
    const struct {
        float x, y;
        std::vector<Vec3> queued;
    } cases[] = {
        {0.3f, 0.35f, {}},
        {0.4f, 0.0f, {Vec3::Right()}},
        {-0.5f, 0.5f, {Vec3::Forward()}},
        {0.0f, -0.4f, {Vec3::Back()}},
        {-2.0f, 1.0f, {Vec3::Left()}},
        {0.0f, 0.0f, {}},
        {-0.39f, 0.39f, {}},
    };
    // The longer axis picks the direction and must reach a threshold above 0.39 and no higher than
    // 0.4. A tie goes to the vertical axis: (-0.5, 0.5) gives Forward.
    for (const auto& c : cases) {
        Build({3, 0, 3}, Vec3::Zero());  // facing nowhere: every direction differs from the current one
        Drag(c.x, c.y);
        EXPECT_EQ(movement->QueuedDirections(), c.queued) << c.x << ", " << c.y;
    }
}

// A drag is compared with the last queued direction, or with the current one while the queue is
// empty. That is why (2, 0.5) adds no second Right.
TEST_F(PlayerMovmentTest, AHeldDragQueuesOnce) {
    Build();
    Drag(1, 0);
    Drag(2, 0.5f);
    Drag(0, -1);
    Drag(0, -3);
    Drag(0, 1);  // forward again: differs from the last queued, so it is queued
    EXPECT_EQ(movement->QueuedDirections(), (std::vector<Vec3>{Vec3::Right(), Vec3::Back(), Vec3::Forward()}));
    Build();
    Drag(0, 1);  // the current direction itself is not queued
    EXPECT_TRUE(movement->QueuedDirections().empty());
}

TEST_F(PlayerMovmentTest, StandsUntilActivatedThenCoversHalfAStepPerTenthOfASecond) {
    Build({3, 0, 3}, Vec3::Forward(), 0.1f);
    engine_->RunFrames(3);
    EXPECT_EQ(Position(), (Vec3{3, 0, 3}));
    EXPECT_EQ(Facing(), 0.0f);
    movement->Active(true);
    engine_->Step();
    EXPECT_EQ(Position(), (Vec3{3, 0, 3.5f}));
    engine_->Step();
    EXPECT_EQ(Position(), (Vec3{3, 0, 4}));
    EXPECT_EQ(movement->Target(), (Vec3{3, 0, 5}));  // arrived and chose the next point in the same frame
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Run");
}

TEST_F(PlayerMovmentTest, ReversalIsDroppedWhileTheWayAheadIsOpen) {
    Build();
    movement->Active(true);
    Drag(0, -1);
    RunUntilAt({3, 0, 4});
    EXPECT_EQ(movement->CurrentDirection(), Vec3::Forward());
    EXPECT_TRUE(movement->QueuedDirections().empty());
    RunUntilAt({3, 0, 5});
}

TEST_F(PlayerMovmentTest, ReversalIsTakenAtTheEndOfTheBoard) {
    Build({3, 0, 5});
    movement->Active(true);
    Drag(0, -1);
    RunUntilAt({3, 0, 6});  // nothing beyond z = 6: the reversal stands
    EXPECT_EQ(movement->CurrentDirection(), Vec3::Back());
    EXPECT_NEAR(Facing(), 180.0f, 1e-3f);
    RunUntilAt({3, 0, 5});
}

TEST_F(PlayerMovmentTest, TwoQueuedTurnsTakeTheFirstThenDropTheReversal) {
    Build();
    movement->Active(true);
    Drag(1, 0);
    Drag(-1, 0);
    EXPECT_EQ(movement->QueuedDirections(), (std::vector<Vec3>{Vec3::Right(), Vec3::Left()}));
    // The step to z = 4 was already under way when the drags came, so Right is taken only there.
    RunUntilAt({3, 0, 4});
    EXPECT_EQ(movement->CurrentDirection(), Vec3::Right());
    EXPECT_NEAR(Facing(), 90.0f, 1e-3f);
    RunUntilAt({4, 0, 4});
    EXPECT_EQ(movement->CurrentDirection(), Vec3::Right());  // left would reverse: dropped
    EXPECT_TRUE(movement->QueuedDirections().empty());
}

TEST_F(PlayerMovmentTest, TurnIntoCapturedGroundLeavesTheCharacterStandingFacingIt) {
    Build();
    for (int z = 0; z <= 6; ++z) RemoveBlock(2, z);  // the column to the left is captured
    movement->Active(true);
    Drag(-1, 0);
    RunUntilAt({3, 0, 4});
    // Twenty frames would cover 2 units, so standing still here is no matter of timing. The turn
    // was taken although the way ahead to z = 5 was open.
    engine_->RunFrames(20);
    EXPECT_EQ(Position(), (Vec3{3, 0, 4}));
    EXPECT_FALSE(movement->IsMoving());
    EXPECT_TRUE(movement->IsActive());
    EXPECT_EQ(movement->CurrentDirection(), Vec3::Left());
    EXPECT_NEAR(Facing(), 270.0f, 1e-3f);  // -90 degrees
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    Drag(0, 1);  // a walkable direction gets it going again
    RunUntilAt({3, 0, 5});
}

TEST_F(PlayerMovmentTest, DeactivationFreezesMidStepAndResumesTowardTheSameTarget) {
    Build({3, 0, 3}, Vec3::Right(), 0.1f);
    movement->Active(true);
    // One frame covers 5 × 0.1 = 0.5, which leaves the character between two grid points when it
    // is frozen.
    engine_->Step();
    EXPECT_EQ(Position(), (Vec3{3.5f, 0, 3}));
    movement->Active(false);
    engine_->RunFrames(5);
    EXPECT_EQ(Position(), (Vec3{3.5f, 0, 3}));
    movement->Active(true);
    engine_->Step();
    EXPECT_EQ(Position(), (Vec3{4, 0, 3}));
}

}  // namespace
