/*
 * Drives a Pool of numbered copies through an engine stepped by hand and checks which copy comes
 * out, where it is placed and when it goes idle again. MakePool gives the pool a prefab that names
 * its copies as they are made, so a test can follow single objects through the queue by name.
 * Objects leave by InstantiateObject and return by DestroyObject or __InvokeDestroy; the
 * parameterised test shows that both delayed ways wait for game time. The last test covers a
 * prefab that the pool cannot use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/DefaultServices.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/Prefab.h"
#include "tiles/Pool.h"
#include "tiles/PoolObject.h"

namespace {

using platform::Quat;
using platform::Vec3;

// An eighth of a second is exact in binary, so sums of frames meet a delay without rounding.
constexpr float kFrame = 0.125f;

class PoolTest : public ::testing::Test {
protected:
    PoolTest() : engine_(Config()) { platform::AddDefaultServices(engine_); }
    // Static because it supplies the engine's constructor argument from the initializer list,
    // before the fixture is fully built.
    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = kFrame;
        return c;
    }

    // A pool of copies named "copy0", "copy1", ... in the order they were made.
    Pool& MakePool(const int capacity, const bool autoGrow, const bool withPoolObject = true) {
        Pool* pool = nullptr;
        auto prefab = std::make_shared<platform::CodePrefab>(
            "copy", [this, withPoolObject](platform::SceneObject& root) {
                // The counter belongs to the fixture, so a copy made later by growth carries on
                // the numbering: after copy0 to copy2 comes copy3.
                root.SetName("copy" + std::to_string(made_++));
                if (withPoolObject) root.AddComponent<PoolObject>();
            });
        // The fields are set inside Construct because the pool needs them when it fills; the tests
        // find the copies queued as soon as MakePool returns, without running a frame.
        engine_.Construct([&] {
            pool = &engine_.CreateObject("pool").AddComponent<Pool>();
            pool->capacity = capacity;
            pool->autoGrow = autoGrow;
            pool->prefab = prefab;
        });
        return *pool;
    }

    // Gives a null hand-out a name of its own, so an unexpected refusal fails the comparison
    // instead of being dereferenced.
    static std::string NameOf(const PoolObject* o) { return o ? o->gameObject().Name() : "none"; }

    platform::Engine engine_;
    int made_ = 0;
};

TEST_F(PoolTest, FillsOnCreationWithIdleInactiveChildren) {
    Pool& pool = MakePool(3, false);
    ASSERT_EQ(pool.queue.size(), 3u);
    EXPECT_EQ(pool.transform().ChildCount(), 3u);
    for (const auto& idle : pool.queue) {
        const PoolObject* copy = idle.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->gameObject().ActiveSelf());
        EXPECT_EQ(copy->pool.Get(), &pool);
    }
    EXPECT_EQ(pool.activeObjects(), 0);
}

TEST_F(PoolTest, HandsOutInTheOrderMadeThenRefusesUntilOneComesBack) {
    Pool& pool = MakePool(3, false);
    std::vector<PoolObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.InstantiateObject());
    EXPECT_EQ(NameOf(out[0]) + NameOf(out[1]) + NameOf(out[2]), "copy0copy1copy2");
    for (PoolObject* o : out) EXPECT_TRUE(o->gameObject().ActiveSelf());
    EXPECT_EQ(pool.activeObjects(), 3);
    // With autoGrow off, an empty queue yields null and leaves the capacity and the active count
    // as they were.
    EXPECT_EQ(pool.InstantiateObject(), nullptr);
    EXPECT_EQ(pool.capacity, 3);
    EXPECT_EQ(pool.activeObjects(), 3);

    // Returning out[2] before out[0] tells a queue from a stack: the next two hand-outs must be
    // copy2 and copy0, where a stack would give copy0 first.
    pool.DestroyObject(*out[2]);
    pool.DestroyObject(*out[0]);
    EXPECT_FALSE(out[2]->gameObject().ActiveSelf());
    EXPECT_EQ(pool.activeObjects(), 1);
    EXPECT_EQ(NameOf(pool.InstantiateObject()), "copy2");  // in the order taken back
    EXPECT_EQ(NameOf(pool.InstantiateObject()), "copy0");
    EXPECT_EQ(pool.activeObjects(), 3);
}

TEST_F(PoolTest, GrowsByOneCopyWhenEmptyAndAllowed) {
    Pool& pool = MakePool(3, true);
    for (int i = 0; i < 3; ++i) pool.InstantiateObject();
    // Growing raises capacity from 3 to 4 and the new copy goes straight out, so the active count
    // is 4 too; the copy is tied and parented to the pool like the first three.
    PoolObject* fourth = pool.InstantiateObject();
    EXPECT_EQ(NameOf(fourth), "copy3");
    EXPECT_EQ(pool.capacity, 4);
    EXPECT_EQ(pool.activeObjects(), 4);
    EXPECT_EQ(fourth->pool.Get(), &pool);
    EXPECT_EQ(fourth->transform().Parent(), &pool.transform());
}

TEST_F(PoolTest, PlacesAtTheGivenPoseOrTheOriginWithNoRotation) {
    Pool& pool = MakePool(3, false);
    // The pool stands off the origin so that a placement relative to it would show: the first
    // object would end up at (5, 5, 5) instead of zero.
    pool.transform().SetPosition({5, 5, 5});
    const Quat turned = Quat::Euler({0, 90, 0});
    PoolObject* a = pool.InstantiateObject();
    PoolObject* b = pool.InstantiateObject({1, 2, 3});
    PoolObject* c = pool.InstantiateObject({4, 0, 4}, turned);
    EXPECT_EQ(a->transform().Position(), Vec3::Zero());
    EXPECT_LT(Angle(a->transform().Rotation(), Quat::Identity()), 1e-3f);
    EXPECT_EQ(b->transform().Position(), (Vec3{1, 2, 3}));
    EXPECT_LT(Angle(b->transform().Rotation(), Quat::Identity()), 1e-3f);
    EXPECT_EQ(c->transform().Position(), (Vec3{4, 0, 4}));
    EXPECT_LT(Angle(c->transform().Rotation(), turned), 0.1f);  // degrees; acos near 1 is coarse
}

struct DelayedReturnCase {
    const char* name;
    bool byTheObject;     // __InvokeDestroy instead of Pool::DestroyObject(obj, delay)
    float pausedSeconds;  // unscaled seconds at time scale 0 first
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const DelayedReturnCase& c, std::ostream* os) { *os << c.name; }

class PoolDelayedReturnTest : public PoolTest, public ::testing::WithParamInterface<DelayedReturnCase> {};

TEST_P(PoolDelayedReturnTest, ReturnsAfterTheGivenGameTime) {
    const DelayedReturnCase& c = GetParam();
    Pool& pool = MakePool(2, false);
    PoolObject* o = pool.InstantiateObject();
    if (c.byTheObject)
        o->__InvokeDestroy(2.5f);
    else
        pool.DestroyObject(*o, 2.5f);
    EXPECT_TRUE(o->gameObject().ActiveSelf());  // returns at once, the object stays out

    engine_.time().SetTimeScale(0.0f);
    // 10 s make 80 paused frames, four times the delay, so a timer on unscaled time would return
    // the object here. With 0 s no frame runs.
    engine_.RunFrames(static_cast<std::uint64_t>(c.pausedSeconds / kFrame));
    engine_.time().SetTimeScale(1.0f);
    EXPECT_TRUE(o->gameObject().ActiveSelf());

    // 2.5 / 0.125 = 20 frames: after 19 the object must still be out, and the 20th puts it at the
    // back of the queue, behind the copy that never left.
    engine_.RunFrames(static_cast<std::uint64_t>(2.5f / kFrame) - 1);
    EXPECT_TRUE(o->gameObject().ActiveSelf());
    EXPECT_EQ(pool.activeObjects(), 1);
    engine_.RunFrames(1);
    EXPECT_FALSE(o->gameObject().ActiveSelf());
    EXPECT_EQ(pool.activeObjects(), 0);
    ASSERT_EQ(pool.queue.size(), 2u);
    EXPECT_EQ(pool.queue.back().Get(), o);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoolDelayedReturnTest,
                         ::testing::Values(DelayedReturnCase{"pool", false, 0.0f},
                                           DelayedReturnCase{"object", true, 0.0f},
                                           DelayedReturnCase{"pool_paused", false, 10.0f},
                                           DelayedReturnCase{"object_paused", true, 10.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PoolTest, ATemplateWithoutPoolObjectIsASetupErrorNotACrash) {
    // The capture starts before the pool is built, so that warnings given while it fills are
    // included.
    platform::LogCapture log;
    // autoGrow is on, so the null below shows that growing fails as well when the template lacks
    // the component.
    Pool& pool = MakePool(3, true, false);
    EXPECT_TRUE(pool.queue.empty());
    EXPECT_EQ(pool.InstantiateObject(), nullptr);
    EXPECT_EQ(pool.activeObjects(), 0);
    ASSERT_FALSE(log.Warnings().empty());
    EXPECT_NE(log.Warnings().front().find("has no PoolObject on its root"), std::string::npos);
    engine_.RunFrames(1);  // the stray copies are gone at the end of the frame
    EXPECT_EQ(pool.transform().ChildCount(), 0u);
}

}  // namespace
