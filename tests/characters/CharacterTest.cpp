#include "characters/Character.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <memory>
#include <vector>

#include "capture/EreaManager.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "characters/PlayerMovment.h"
#include "characters/TestBoard.h"
#include "match/GameController.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/ParticleEffect.h"

namespace {

using platform::Vec3;

// Both characters on a 9 × 9 board (x, z in 0..8), with a game controller to report to.
class CharacterTest : public ::testing::Test {
protected:
    CharacterTest() {
        testboard::NameLayers(engine);
        auto scripted = std::make_unique<platform::ScriptedInput>();
        input = scripted.get();
        engine.Get<platform::Input>().SetSource(std::move(scripted));
        engine.Construct([&] {
            blocks = testboard::AddBlocks(engine, 0, 0, 8, 8);
            game = &engine.CreateObject("game").AddComponent<GameController>();
            player = &Make<PlayerControlle>("player", {2, 0, 2});
            rival = &Make<EnemyControll>("rival", {6, 0, 6});
            rival->minDelay = 0.2f;
            rival->maxDelay = 0.4f;
        });
    }
    template <class T>
    T& Make(const char* name, const Vec3& at) {
        platform::SceneObject& o = engine.CreateObject(name);
        o.transform().SetPosition(at);
        auto& movement = o.AddComponent<PlayerMovment>();
        auto& tracker = o.AddComponent<EreaManager>();
        tracker.movment = movement;
        T& c = o.AddComponent<T>();
        c.movement = movement;
        c.ereaManager = tracker;
        c.checkLoseDelay = 0.5f;
        c.deadEffect = std::make_shared<platform::CodePrefab>(
            "dead", [](platform::SceneObject& root) { root.AddComponent<platform::ParticleEffect>(); });
        return c;
    }
    void CutAwayAllBlocks() {
        for (auto* b : blocks) b->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    }
    PlayerMovment& MovementOf(Character& c) {
        PlayerMovment* movement = c.GetComponent<PlayerMovment>();
        if (!movement) throw std::logic_error("the character has no movement");
        return *movement;
    }

    platform::Engine engine{testboard::FixedStep()};
    platform::ScriptedInput* input = nullptr;
    std::vector<platform::SceneObject*> blocks;
    GameController* game = nullptr;
    PlayerControlle* player = nullptr;
    EnemyControll* rival = nullptr;
};

// Blocks switched off by hand are nobody's capture: the player dies of the lost ground, the rival, whose
// death is the player's win, only when a capture of the player's took it.
TEST_F(CharacterTest, GroundCheckRunsWhileInactiveAndKillsOnlyWithoutGround) {
    CutAwayAllBlocks();
    blocks[0]->GetComponent<platform::BoxCollider>()->SetEnabled(true);  // (0, 0) is left
    // The player's ring (radius 1 around (2, 2)) misses (0, 0); the rival's misses it too.
    engine.RunFrames(24);  // 0.48 s of physics: the first check is still to come
    EXPECT_TRUE(player->gameObject().ActiveSelf());
    engine.RunFrames(2);   // past 0.5 s (float sums land on either side of step 25)
    EXPECT_FALSE(player->gameObject().ActiveSelf());
    EXPECT_TRUE(rival->gameObject().ActiveSelf());
    EXPECT_EQ(game->LoseCalls(), 1);
    EXPECT_EQ(game->WinCalls(), 0);
    EXPECT_EQ(game->Outcome(), LevelOutcome::Lost);
    EXPECT_EQ(game->CauseName(), "ground");
    const auto effects = engine.FindObjectsOfType<platform::ParticleEffect>();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->transform().Position(), (Vec3{2, 1, 2}));
}

TEST_F(CharacterTest, OneBlockUnderTheRingKeepsACharacterStanding) {
    CutAwayAllBlocks();
    // (3, 2) lies under the ring point at angle 0, one unit toward +X.
    platform::SceneObject* kept = blocks[3 * 9 + 2];
    kept->GetComponent<platform::BoxCollider>()->SetEnabled(true);
    engine.RunFrames(60);
    EXPECT_TRUE(player->gameObject().ActiveSelf());
    kept->GetComponent<platform::BoxCollider>()->SetEnabled(false);
    engine.RunFrames(26);
    EXPECT_FALSE(player->gameObject().ActiveSelf());
}

TEST_F(CharacterTest, PlayerSteersOnlyWhileActiveAndHeld) {
    input->Drag(10, 0, 2);  // 1.0 on "Mouse X": right
    engine.RunFrames(2);
    EXPECT_TRUE(MovementOf(*player).QueuedDirections().empty());
    player->Active(true);
    EXPECT_TRUE(MovementOf(*player).IsActive());
    const EreaManager* tracker = player->ereaManager.Get();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->IsActive());
    input->Drag(10, 0, 1).Release().Drag(0, -10, 1);
    engine.RunFrames(3);
    EXPECT_EQ(MovementOf(*player).QueuedDirections(), (std::vector<Vec3>{Vec3::Right(), Vec3::Back()}));
}

TEST_F(CharacterTest, ObstacleMakesThePlayerFallAndLose) {
    player->Active(true);
    engine.Step();
    platform::SceneObject& ball = engine.CreateObject("ball");
    ball.SetTag("obstacle");
    platform::Contact contact;
    contact.other = ball;
    contact.otherTag = "obstacle";
    player->OnCollisionEnter(contact);
    EXPECT_FALSE(player->IsActive());
    EXPECT_FALSE(MovementOf(*player).IsActive());
    EXPECT_TRUE(player->gameObject().ActiveSelf());  // stays visible
    EXPECT_EQ(game->LoseCalls(), 1);
    contact.otherTag = "edge";
    player->OnCollisionEnter(contact);
    EXPECT_EQ(game->LoseCalls(), 1);
}

// Runs frames until the rival's decision index moves on; returns the newly queued direction.
Vec3 NextDecision(platform::Engine& engine, EnemyControll& rival, int& frames) {
    PlayerMovment& m = *rival.GetComponent<PlayerMovment>();
    const int before = rival.NextDirectionIndex();
    for (frames = 0; frames < 200 && rival.NextDirectionIndex() == before; ++frames) engine.Step();
    return m.QueuedDirections().empty() ? m.CurrentDirection() : m.QueuedDirections().back();
}

TEST_F(CharacterTest, RivalCyclesBackLeftForwardBackRightForward) {
    engine.Step();
    rival->Active(true);
    rival->movement->Active(false);  // standing still, facing forward: the queue records every decision
    std::vector<int> gaps;
    for (int i = 0; i < 6; ++i) {
        int frames = 0;
        NextDecision(engine, *rival, frames);
        gaps.push_back(frames);
    }
    EXPECT_EQ(MovementOf(*rival).QueuedDirections(),
              (std::vector<Vec3>{Vec3::Back(), Vec3::Left(), Vec3::Forward(), Vec3::Back(), Vec3::Right(),
                                 Vec3::Forward()}));
    EXPECT_NEAR(gaps[0], 50, 1);  // one second after Active(true), at 0.02 s a frame
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], 10 - 1) << i;  // between minDelay 0.2 s and maxDelay 0.4 s
        EXPECT_LE(gaps[i], 20 + 1) << i;
    }
}

TEST_F(CharacterTest, EdgeTriggerRestartsTheRivalsCycleOnTheNextFrame) {
    engine.Step();
    rival->Active(true);
    rival->movement->Active(false);
    int frames = 0;
    NextDecision(engine, *rival, frames);  // back
    NextDecision(engine, *rival, frames);  // left
    ASSERT_EQ(rival->NextDirectionIndex(), 2);
    platform::Contact edge;
    edge.otherTag = "edge";
    rival->OnTriggerEnter(edge);
    EXPECT_EQ(rival->NextDirectionIndex(), 0);
    engine.Step();
    EXPECT_EQ(rival->NextDirectionIndex(), 1);  // decided at once: entry 0 again
    EXPECT_EQ(MovementOf(*rival).QueuedDirections().back(), Vec3::Back());
}

}  // namespace

#include "platform/data/ComponentRegistry.h"

namespace {

TEST(CharacterRegistryTest, ScenesCanNameTheCharactersParts) {
    const auto& registry = platform::ComponentRegistry::Instance();
    for (const char* name : {"PlayerMovment", "EreaManager", "MovmenetPath", "PathPart", "PlayerControlle",
                             "EnemyControll", "GameController", "Animator", "TrailRenderer", "ParticleEffect"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const platform::ComponentType* rival = registry.Find("EnemyControll");
    ASSERT_NE(rival, nullptr);
    EXPECT_NE(rival->FindField("minDelay"), nullptr);
    EXPECT_NE(rival->FindMethod("Active"), nullptr);
}

}  // namespace
