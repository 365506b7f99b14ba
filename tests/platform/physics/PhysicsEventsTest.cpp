#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics/PhysicsTestScene.h"

namespace platform::testing {
namespace {

using Log = std::vector<std::string>;

SceneObject& KinematicSphere(PhysicsScene& scene, const std::string& name, const Vec3& position) {
    SceneObject* object = nullptr;
    scene.engine.Construct([&] {
        object = &scene.engine.CreateObject(name);
        object->SetTag("Player");
        object->transform().SetPosition(position);
        object->AddComponent<SphereCollider>().radius = 0.3f;
        object->AddComponent<Rigidbody>().isKinematic = true;
    });
    return *object;
}

TEST(PhysicsEventsTest, KinematicMoverCrossingAStaticTriggerEntersOnceOnBothSides) {
    PhysicsScene scene;
    Log log;
    scene.Board(4);  // the mover runs just above a board
    BoxCollider& trigger = scene.Box("trigger", {2, 1, 2});
    trigger.isTrigger = true;
    trigger.Rebuild();  // changed after awake
    trigger.gameObject().SetTag("edge");
    trigger.gameObject().AddComponent<ContactLog>(log);
    SceneObject& mover = KinematicSphere(scene, "mover", {-2, 1, 2});
    mover.AddComponent<StepMover>(Vec3{3, 0, 0});
    mover.AddComponent<ContactLog>(log);
    scene.Steps(150);  // through the trigger and out the far side
    EXPECT_GT(mover.transform().Position().x, 4.0f);
    EXPECT_EQ(log, (Log{"trigger trigger mover Player", "mover trigger trigger edge"}));
}

TEST(PhysicsEventsTest, ObjectMovedByItsTransformInUpdateEntersTheTrigger) {
    struct FrameMover : Component {
        void Update() override { transform().SetPosition(transform().Position() + Vec3{0.05f, 0, 0}); }
    };
    PhysicsScene scene;
    Log log;
    BoxCollider& trigger = scene.Box("part", {0, 0, 0});
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<ContactLog>(log);
    SceneObject& mover = KinematicSphere(scene, "mover", {-2, 0, 0});
    mover.AddComponent<FrameMover>();
    scene.Steps(100);
    EXPECT_EQ(log, (Log{"part trigger mover Player"}));
}

// A trail part: a static trigger whose Z scale stretches every step toward its owner.
TEST(PhysicsEventsTest, StretchedTriggerEntersOncePerPair) {
    struct Stretch : Component {
        void FixedUpdate() override {
            const Vec3 s = transform().LocalScale();
            transform().SetLocalScale({s.x, s.y, s.z + 0.1f});
        }
    };
    PhysicsScene scene;
    Log log;
    scene.Board(3);
    SceneObject& part = scene.engine.CreateObject("part");
    part.transform().SetPosition({1, 0.5f, 0});
    part.transform().SetLocalScale({0.2f, 0.4f, 0});  // laid at zero length, sunk into the blocks
    auto& box = part.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0, 0.5f};  // one unit along +Z from its pivot
    part.AddComponent<Stretch>();
    part.AddComponent<ContactLog>(log);
    KinematicSphere(scene, "other", {1, 0.9f, 2.5f}).AddComponent<ContactLog>(log);
    scene.Steps(15);
    EXPECT_TRUE(log.empty());  // 1.5 long: not there yet, and the blocks under it do not count
    scene.Steps(30);           // grows through and past the sphere
    EXPECT_EQ(log, (Log{"part trigger other Player", "other trigger part Untagged"}));
}

// Many pairs touching at once, entered in another order than they were made and kept for many steps:
// each enters once.
TEST(PhysicsEventsTest, EachOfManyTouchingPairsEntersOnce) {
    PhysicsScene scene;
    Log log;
    Log expected;
    for (int i = 0; i < 12; ++i) {
        const std::string name = "trigger" + std::to_string(i);
        const float x = static_cast<float>((i * 5) % 12 - 6) * 0.1f;  // met out of turn
        BoxCollider& trigger = scene.Box(name, {x, 0, 0}, {2, 2, 2});
        trigger.isTrigger = true;
        trigger.Rebuild();
        trigger.gameObject().AddComponent<ContactLog>(log);
        expected.push_back(name + " trigger sphere Player");
    }
    KinematicSphere(scene, "sphere", {-3, 0, 0}).AddComponent<StepMover>(Vec3{1, 0, 0});
    scene.Steps(150);  // into all of them, one after another, and on inside them
    std::sort(log.begin(), log.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected);
}

TEST(PhysicsEventsTest, StaticBlocksNeverPair) {
    PhysicsScene scene;
    scene.Board(32);
    scene.physics().OptimizeBroadphase();
    scene.Steps(3);
    EXPECT_EQ(scene.physics().StaticColliderCount(), 32 * 32);
    EXPECT_EQ(scene.physics().PairCount(), 0);
}

TEST(PhysicsEventsTest, ReEnablingAColliderMakesANewPairButToggleInOneFrameDoesNot) {
    PhysicsScene scene;
    Log log;
    BoxCollider& trigger = scene.Box("trigger", {0, 0, 0});
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<ContactLog>(log);
    KinematicSphere(scene, "still", {0, 0, 0});  // never moves: the pair must be found in place
    scene.Steps(2);
    EXPECT_EQ(log.size(), 1u);

    trigger.SetEnabled(false);
    trigger.SetEnabled(true);  // same frame: the pair persists
    scene.Steps(2);
    EXPECT_EQ(log.size(), 1u);

    trigger.gameObject().SetActive(false);
    scene.Steps(2);
    trigger.gameObject().SetActive(true);
    scene.Steps(2);
    EXPECT_EQ(log, (Log{"trigger trigger still Player", "trigger trigger still Player"}));
}

// A static trigger taken out of play, moved there, and brought back: rays find it where it stands and a
// kinematic sphere waiting there pairs with it, however it went out.
struct OutOfPlayCase {
    const char* name;
    void (*takeOut)(PhysicsWorld&, BoxCollider&);
    void (*bringBack)(PhysicsWorld&, BoxCollider&);
};

void PrintTo(const OutOfPlayCase& c, std::ostream* os) { *os << c.name; }

class OutOfPlayTest : public ::testing::TestWithParam<OutOfPlayCase> {};

TEST_P(OutOfPlayTest, AStaticColliderMovedOutOfPlayIsBackWhereItStands) {
    PhysicsScene scene;
    Log log;
    BoxCollider& trigger = scene.Box("trigger", {0, 0, 0}, Vec3::One(), PhysicsScene::kBlockLayer);
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<ContactLog>(log);
    KinematicSphere(scene, "waiting", {10, 0, 0});
    scene.Steps(2);
    PhysicsWorld& physics = scene.physics();
    const auto rayAt = [&](const float x) {
        return physics.Raycast({x, 2, 0}, {0, -1, 0}, nullptr, 5.0f, scene.Mask("Block"));
    };

    GetParam().takeOut(physics, trigger);
    for (const float x : {4.0f, 7.0f, 10.0f}) {  // moved step by step while out
        trigger.transform().SetPosition({x, 0, 0});
        scene.Steps(1);
    }
    EXPECT_FALSE(rayAt(10));
    EXPECT_TRUE(log.empty());
    GetParam().bringBack(physics, trigger);
    EXPECT_TRUE(rayAt(10));
    EXPECT_FALSE(rayAt(0));
    scene.Steps(2);
    EXPECT_EQ(log, (Log{"trigger trigger waiting Player"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, OutOfPlayTest,
    ::testing::Values(
        OutOfPlayCase{"disabled", [](PhysicsWorld&, BoxCollider& c) { c.SetEnabled(false); },
                      [](PhysicsWorld&, BoxCollider& c) { c.SetEnabled(true); }},
        OutOfPlayCase{"inactive", [](PhysicsWorld&, BoxCollider& c) { c.gameObject().SetActive(false); },
                      [](PhysicsWorld&, BoxCollider& c) { c.gameObject().SetActive(true); }},
        OutOfPlayCase{"switched_off",
                      [](PhysicsWorld& p, BoxCollider& c) {
                          const std::vector<std::uint32_t> off{p.SwitchOf(c)};
                          p.SwitchOff(off);
                      },
                      [](PhysicsWorld& p, BoxCollider& c) { p.SwitchOn(c); }}),
    [](const auto& param) { return std::string(param.param.name); });

// A listener that acts on one tag only: the contacts it is not told of are the ones it would not act on,
// whichever side is the trigger, and a pair nobody acts on costs no contact test.
TEST(PhysicsEventsTest, AListenerOfOneTagHearsThatTagOnly) {
    class HearsObstacles : public ContactLog {
      public:
        using ContactLog::ContactLog;
        bool HearsContactWith(const std::string& tag) const override { return tag == "obstacle"; }
    };
    PhysicsScene scene;
    Log log;
    scene.Box("plain", {0, 0, 0});
    scene.Box("solid", {2, 0, 0}).gameObject().SetTag("obstacle");
    BoxCollider& trigger = scene.Box("trigger", {4, 0, 0});
    trigger.isTrigger = true;
    trigger.Rebuild();
    trigger.gameObject().SetTag("obstacle");
    SceneObject& mover = KinematicSphere(scene, "mover", {-2, 0, 0});
    mover.AddComponent<StepMover>(Vec3{4, 0, 0});
    mover.AddComponent<HearsObstacles>(log);
    scene.Steps(100);  // over all three and past them
    EXPECT_GT(mover.transform().Position().x, 5.0f);
    EXPECT_EQ(log, (Log{"mover collision solid obstacle", "mover trigger trigger obstacle"}));
}

TEST(PhysicsEventsTest, OnlyActiveAndEnabledListenersHear) {
    PhysicsScene scene;
    Log log;
    BoxCollider& trigger = scene.Box("trigger", {0, 0, 0});
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<ContactLog>(log);
    trigger.gameObject().AddComponent<ContactLog>(log).SetEnabled(false);
    SceneObject& mover = KinematicSphere(scene, "mover", {-2, 0, 0});
    mover.AddComponent<StepMover>(Vec3{2, 0, 0});
    scene.Steps(60);
    EXPECT_EQ(log, (Log{"trigger trigger mover Player"}));
}

TEST(PhysicsEventsTest, CollisionMatrixKeepsLayersApart) {
    PhysicsScene scene;
    Log log;
    auto& matrix = scene.engine.settings().collisionMatrix;
    matrix[PhysicsScene::kEdgeLayer] &= ~(1u << 0);
    matrix[0] &= ~(1u << PhysicsScene::kEdgeLayer);
    BoxCollider& trigger = scene.Box("trigger", {0, 0, 0}, Vec3::One(), PhysicsScene::kEdgeLayer);
    trigger.isTrigger = true;
    trigger.gameObject().AddComponent<ContactLog>(log);
    SceneObject& mover = KinematicSphere(scene, "mover", {-2, 0, 0});
    mover.AddComponent<StepMover>(Vec3{2, 0, 0});
    scene.Steps(60);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform::testing
