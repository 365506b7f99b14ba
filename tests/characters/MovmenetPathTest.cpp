#include "characters/MovmenetPath.h"

#include <gtest/gtest.h>

#include <memory>

#include "capture/EreaManager.h"
#include "characters/PathPart.h"
#include "characters/PlayerMovment.h"
#include "characters/TestBoard.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Prefab.h"
#include "tiles/Pool.h"

namespace {

using platform::Vec3;

std::shared_ptr<const platform::Prefab> PathPartTemplate() {
    return std::make_shared<platform::CodePrefab>("path part", [](platform::SceneObject& root) {
        root.AddComponent<PathPart>();
        auto& box = root.AddComponent<platform::BoxCollider>();
        box.isTrigger = true;
        box.size = {0.3f, 0.3f, 1.0f};
        box.center = {0, 0, 0.5f};  // one unit along local +Z from the pivot
    });
}

// A character with tracker and trail over one outline segment along X at z = 0, moved by hand.
class MovmenetPathTest : public ::testing::Test {
protected:
    MovmenetPathTest() {
        testboard::NameLayers(engine);
        engine.Construct([&] {
            platform::SceneObject& edge = engine.CreateObject("segment");
            edge.SetLayer(testboard::kEdgeLayer);
            edge.AddComponent<platform::BoxCollider>().size = {40, 0.2f, 0.2f};
            platform::SceneObject& poolObject = engine.CreateObject("path pool");
            pool = &poolObject.AddComponent<Pool>();
            pool->prefab = PathPartTemplate();
            pool->capacity = 8;
            character = &engine.CreateObject("character");
            character->SetTag("Player");
            auto& movement = character->AddComponent<PlayerMovment>();
            tracker = &character->AddComponent<EreaManager>();
            trail = &character->AddComponent<MovmenetPath>();
            ribbon = &character->AddComponent<platform::TrailRenderer>();
            tracker->movment = movement;
            tracker->pathManager = trail;
            tracker->rayPosition = {0, 5, 0};
            trail->ereaManager = tracker;
            trail->player = &character->transform();
            trail->pool = pool;
            trail->line = ribbon;
        });
        engine.RunFrames(10);
    }
    void At(const Vec3& p) {
        character->transform().SetPosition(p);
        engine.Step();
    }
    void TouchBy(PathPart& part, platform::SceneObject& other) {
        platform::Contact c;
        c.other = other;
        c.otherTag = other.Tag();
        c.otherTransform = &other.transform();
        part.OnTriggerEnter(c);
    }

    platform::Engine engine{testboard::FixedStep()};
    Pool* pool = nullptr;
    platform::SceneObject* character = nullptr;
    EreaManager* tracker = nullptr;
    MovmenetPath* trail = nullptr;
    platform::TrailRenderer* ribbon = nullptr;
};

TEST_F(MovmenetPathTest, PartsStretchThroughTheTurnsAndShrinkBackIntoThePool) {
    At({0, 0, 1});
    At({0, 0, 2});  // the first turn point: a part laid here
    ASSERT_EQ(trail->PathParts().size(), 1u);
    PathPart* first = trail->PathParts()[0];
    EXPECT_EQ(ribbon->Lifetime(), 20.0f);
    At({0, 0, 4});
    EXPECT_FLOAT_EQ(first->transform().LocalScale().z, 2.0f);
    trail->CreatePathPart({0, 0, 4});  // a turn toward +X
    At({2, 0, 4});
    PathPart* second = trail->PathParts()[1];
    EXPECT_FLOAT_EQ(first->transform().LocalScale().z, 2.0f);
    EXPECT_FLOAT_EQ(second->transform().LocalScale().z, 2.0f);
    EXPECT_NEAR(second->transform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(pool->activeObjects(), 2);

    At({2, 0, 0});  // back on the outline: the trail clears
    EXPECT_TRUE(trail->PathParts().empty());
    EXPECT_EQ(trail->CurrentPart(), nullptr);
    engine.RunFrames(11);  // 0.22 s
    EXPECT_EQ(pool->activeObjects(), 0);
    EXPECT_FALSE(first->gameObject().ActiveSelf());
    EXPECT_FALSE(second->gameObject().ActiveSelf());
    EXPECT_EQ(first->transform().LocalScale().z, 0.0f);
}

TEST_F(MovmenetPathTest, RibbonFadesOnClearAndJumpsBackWhenAPartIsLaid) {
    At({0, 0, 1});
    At({0, 0, 2});
    At({0, 0, 0});         // the fade makes its first advance in this frame
    engine.RunFrames(14);  // 0.3 of the 0.6 s: half way on an in-out curve
    EXPECT_NEAR(ribbon->Lifetime(), 10.0f, 0.1f);
    trail->CreatePathPart({5, 0, 5});
    EXPECT_EQ(ribbon->Lifetime(), 20.0f);
    engine.RunFrames(40);
    EXPECT_EQ(ribbon->Lifetime(), 20.0f);  // the fade was stopped

    trail->Reset();  // two clears close together (a return without turns): two fades overlap
    engine.Step();
    trail->Reset();
    engine.Step();
    trail->CreatePathPart({6, 0, 5});
    engine.RunFrames(40);
    EXPECT_EQ(ribbon->Lifetime(), 20.0f);  // both fades were stopped
}

TEST_F(MovmenetPathTest, ADryPoolLaysNoPartAndTheLastPartKeepsItsStretch) {
    At({0, 0, 1});
    At({0, 0, 2});  // the tracker lays the first of the pool's eight parts
    for (int i = 0; i < 7; ++i) trail->CreatePathPart({static_cast<float>(i), 0, 3});
    At({6, 0, 5});
    PathPart* last = trail->CurrentPart();
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->transform().LocalScale().z, 2.0f);
    trail->CreatePathPart({6, 0, 5});  // a turn toward +X with the pool dry
    EXPECT_EQ(trail->CurrentPart(), nullptr);
    EXPECT_EQ(trail->PathParts().size(), 8u);
    At({8, 0, 5});
    EXPECT_FLOAT_EQ(last->transform().LocalScale().z, 2.0f);  // ends at the turn, not stretched round it
    EXPECT_NEAR(last->transform().EulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(MovmenetPathTest, NewestPartDoesNotStretchOnTheOutline) {
    trail->CreatePathPart({0, 0, 3});
    const float before = trail->CurrentPart()->transform().LocalScale().z;
    At({0, 0, 0});
    At({4, 0, 0});
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    EXPECT_EQ(trail->CurrentPart()->transform().LocalScale().z, before);
}

TEST_F(MovmenetPathTest, OwnerMayTouchOnlyItsThreeNewestParts) {
    At({0, 0, 1});  // off the outline
    for (int i = 0; i < 5; ++i) trail->CreatePathPart({static_cast<float>(i), 0, 3});
    const std::vector<PathPart*> parts = trail->PathParts();
    EXPECT_EQ(trail->GetCountAtfer(parts[4]), 1);
    EXPECT_EQ(trail->GetCountAtfer(parts[1]), 4);
    for (int i : {4, 3, 2}) TouchBy(*parts[static_cast<std::size_t>(i)], *character);
    EXPECT_EQ(trail->PathParts().size(), 5u);
    EXPECT_EQ(tracker->PlayerState(), PlayerState::ExitEdge);

    platform::SceneObject& teammate = engine.CreateObject("same tag");
    teammate.SetTag("Player");
    TouchBy(*parts[0], teammate);  // the owner's tag: ignored anywhere
    EXPECT_EQ(trail->PathParts().size(), 5u);

    TouchBy(*parts[1], *character);  // the fourth newest: the owner crossed its own trail
    EXPECT_TRUE(trail->PathParts().empty());
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    EXPECT_TRUE(tracker->MovmentPath().empty());
    EXPECT_FALSE(tracker->HasHitedEdge());

    TouchBy(*parts[0], *character);  // a part shrinking away is no longer the trail
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
}

TEST_F(MovmenetPathTest, AnotherTagTouchingEvenTheNewestPartCancels) {
    At({0, 0, 1});
    At({0, 0, 2});
    ASSERT_EQ(trail->PathParts().size(), 1u);
    platform::SceneObject& rival = engine.CreateObject("rival");
    rival.SetTag("Enemy");
    TouchBy(*trail->PathParts()[0], rival);
    EXPECT_TRUE(trail->PathParts().empty());
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
    At({0, 0, 0});  // the return captures nothing and closes nothing
    EXPECT_EQ(tracker->PlayerState(), PlayerState::OnEdge);
}

// A pool set up with the wrong template: each copy goes straight back, nothing leaks, and it is said once.
TEST_F(MovmenetPathTest, APoolOfSomethingElseLaysNothingLeaksNothingAndIsSaidOnce) {
    platform::LogCapture log;
    engine.Construct([&] {
        Pool& other = engine.CreateObject("wrong pool").AddComponent<Pool>();
        other.prefab = std::make_shared<platform::CodePrefab>(
            "not a part", [](platform::SceneObject& root) { root.AddComponent<PoolObject>(); });
        other.capacity = 2;
        trail->pool = other;
    });
    engine.Step();
    for (const Vec3& p : {Vec3{0, 0, 1}, Vec3{0, 0, 2}, Vec3{1, 0, 2}, Vec3{1, 0, 3}}) At(p);
    EXPECT_TRUE(trail->PathParts().empty());
    EXPECT_EQ(trail->pool->activeObjects(), 0);
    int said = 0;
    for (const std::string& w : log.Warnings()) said += w.find("are not trail parts") != std::string::npos;
    EXPECT_EQ(said, 1);
}

}  // namespace
