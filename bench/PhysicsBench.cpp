/*
 * Times physics queries and whole engine steps on square boards of box colliders. The ray and
 * sphere benchmarks each have a brute-force twin that tests the colliders one by one from the same
 * probe points, so the two times can be compared directly. The step benchmarks time a frame with
 * two walkers on a still board and with half the board switched off and moving. A Board is built
 * before the timed loop, except where building it is the thing measured. Query benchmarks count
 * their hits and report an error if a single probe missed, since a miss would time a different
 * path.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace platform;

constexpr int kBlockLayer = 8;

// A board of unit blocks on the layer "Block", its broadphase optimised, as a level builds it.
struct Board {
    explicit Board(const int side) : engine(Config()) {
        engine.settings().layers[kBlockLayer] = "Block";
        engine.Construct([&] {
            for (int x = 0; x < side; ++x)
                for (int z = 0; z < side; ++z) {
                    SceneObject& block = engine.CreateObject("block");
                    block.SetLayer(kBlockLayer);
                    block.transform().SetPosition({static_cast<float>(x), 0, static_cast<float>(z)});
                    colliders.push_back(&block.AddComponent<BoxCollider>());
                }
        });
        // Runs after the whole board has been created, so the tree is optimised over the full set
        // of blocks, and before any frame is stepped.
        physics().OptimizeBroadphase();
        engine.RunFrames(5);  // the level starts
    }
    static EngineConfig Config() {
        EngineConfig config;
        config.fixedDelta = 0.02f;
        return config;
    }
    PhysicsWorld& physics() { return engine.Get<PhysicsWorld>(); }
    // A point on the board that walks over it, so queries do not repeat one cached answer.
    Vec3 Probe(const std::uint64_t i, const int side) const {
        const auto s = static_cast<std::uint64_t>(side);
        // Both coordinates depend on i modulo side, so the walk repeats after side probes. With
        // side 64, i = 10 gives x = 70 % 64 + 0.25 = 6.25 and z = 130 % 64 + 0.25 = 2.25. The
        // quarter offset keeps points off block centres and off the seams between blocks.
        return {static_cast<float>((i * 7) % s) + 0.25f, 0, static_cast<float>((i * 13) % s) + 0.25f};
    }

    Engine engine;
    // Non-owning pointers to components of the engine's objects; valid only while those objects
    // live.
    std::vector<Collider*> colliders;
};

const std::uint32_t kBlockMask = 1u << kBlockLayer;

void BM_RayDown(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    std::uint64_t i = 0, hits = 0;
    for (auto _ : state) {
        const Vec3 origin = board.Probe(i++, side) + Vec3{0, 2, 0};
        hits += board.physics().Raycast(origin, Vec3::Down(), nullptr, 10.0f, kBlockMask);
    }
    // i has grown by one per iteration, so equality means that every ray hit.
    if (hits != i) state.SkipWithError("a ray missed the board");
}

void BM_RayDownBrute(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    std::uint64_t i = 0, hits = 0;
    for (auto _ : state) {
        const Vec3 origin = board.Probe(i++, side) + Vec3{0, 2, 0};
        bool hit = false;
        // No early exit after a hit: each query walks the full list, 65,536 colliders at side 256.
        for (const Collider* c : board.colliders)
            if (c->IsActiveAndEnabled() && c->gameObject().Layer() == kBlockLayer &&
                c->Raycast(origin, Vec3::Down(), 10.0f, nullptr))
                hit = true;
        hits += hit;
    }
    if (hits != i) state.SkipWithError("a ray missed the board");
}

void BM_OverlapSphere(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    std::uint64_t i = 0, found = 0;
    for (auto _ : state) found += board.physics().CheckSphere(board.Probe(i++, side), 0.2f);
    if (found != i) state.SkipWithError("a point off the board");
}

void BM_OverlapSphereBrute(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    std::uint64_t i = 0, found = 0;
    for (auto _ : state) {
        const Vec3 center = board.Probe(i++, side);
        bool any = false;
        // Compares squared lengths, so 0.04 is the 0.2 radius of BM_OverlapSphere squared.
        for (const Collider* c : board.colliders)
            if (c->IsActiveAndEnabled() && (c->ClosestPoint(center) - center).SqrLength() <= 0.04f)
                any = true;
        found += any;
    }
    if (found != i) state.SkipWithError("a point off the board");
}

// Two characters with kinematic bodies walking over a resting board, one physics step per frame.
class Walker : public Component {
  public:
    void FixedUpdate() override {
        // With the board's fixed step of 0.02 and speed 5 this moves 0.1 per physics step; past
        // the limit the walker starts again at x = 0.
        Vec3 p = transform().Position() + Vec3{speed * time().FixedDeltaTime(), 0, 0};
        if (p.x > limit) p.x = 0;
        transform().SetPosition(p);
    }
    float speed = 5.0f;
    float limit = 10.0f;
};

void BM_StepAtRest(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    board.engine.Construct([&] {
        for (int k = 0; k < 2; ++k) {
            SceneObject& character = board.engine.CreateObject("character");
            // The spheres' centres at 0.8 with radius 0.3 put their lowest point at 0.5, the top
            // of a unit block centred at height 0. At side 64 they walk the rows z = 32 and z =
            // 35.
            character.transform().SetPosition({0, 0.8f, static_cast<float>(side / 2 + k * 3)});
            character.AddComponent<SphereCollider>().radius = 0.3f;
            character.AddComponent<Rigidbody>().isKinematic = true;
            character.AddComponent<Walker>().limit = static_cast<float>(side - 1);
        }
    });
    board.engine.RunFrames(10);
    for (auto _ : state) board.engine.Step();
    state.counters["pairs"] = board.physics().PairCount();
}

// The characters' per-frame ray: straight down onto the board's outline (a ring of segments on the layer
// "Edge" around the board), the blocks beneath on another layer.
void BM_RayDownOutline(benchmark::State& state) {
    constexpr int kEdgeLayer = 9;
    constexpr int kSegmentsPerSide = 8;
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    board.engine.settings().layers[kEdgeLayer] = "Edge";
    const float length = static_cast<float>(side) / kSegmentsPerSide;
    board.engine.Construct([&] {
        for (int k = 0; k < 4 * kSegmentsPerSide; ++k) {
            const bool alongX = k % 2 == 0;
            // k packs three choices: its parity the direction, k / 2 the near or far side, k / 4
            // the place along that side. At side 64 a segment is 8 long, and k = 7 gives one along
            // z at x = 63.5, centred on z = 1.5 * 8 - 0.5 = 11.5.
            const float at = (static_cast<float>(k / 4) + 0.5f) * length - 0.5f;
            const float edge = (k / 2) % 2 == 0 ? -0.5f : static_cast<float>(side) - 0.5f;
            SceneObject& segment = board.engine.CreateObject("edge");
            segment.SetLayer(kEdgeLayer);
            segment.transform().SetPosition(alongX ? Vec3{at, 0.5f, edge} : Vec3{edge, 0.5f, at});
            segment.AddComponent<BoxCollider>().size =
                alongX ? Vec3{length, 0.2f, 0.2f} : Vec3{0.2f, 0.2f, length};
        }
    });
    board.engine.RunFrames(2);
    const std::uint32_t mask = 1u << kEdgeLayer;
    std::uint64_t i = 0, hits = 0;
    for (auto _ : state) {
        Vec3 origin = board.Probe(i++, side) + Vec3{0, 2, 0};
        // i was already incremented above, so the first ray takes the far side and later ones
        // alternate. Replacing z puts every ray over one of the two sides along x, which the hit
        // check below relies on.
        origin.z = i % 2 == 0 ? -0.5f : static_cast<float>(side) - 0.5f;  // on the outline every other ray
        hits += board.physics().Raycast(origin, Vec3::Down(), nullptr, 20.0f, mask);
    }
    if (hits != i) state.SkipWithError("a ray missed the outline");
}

// A capture in progress: half the board switched off, its blocks rising a little every frame (a
// capture's sweep), one physics step per frame.
void BM_StepSweeping(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    Board board(side);
    std::vector<std::uint32_t> slots;
    std::vector<Transform*> rising;
    for (Collider* c : board.colliders)
        if (c->transform().Position().x < static_cast<float>(side / 2)) {
            slots.push_back(board.physics().SwitchOf(*c));
            rising.push_back(&c->transform());
        }
    // Slots are gathered first and switched off in one call; at side 64 that is 32 columns of 64,
    // or 2,048 blocks.
    board.physics().SwitchOff(slots);
    float height = 0;
    for (auto _ : state) {
        // Climbs 0.05 a frame and drops back to 0 once above 2, so the blocks move every frame
        // however long the run lasts.
        height = height > 2.0f ? 0.0f : height + 0.05f;
        for (Transform* t : rising) t->SetPosition({t->Position().x, height, t->Position().z});
        board.engine.Step();
    }
    state.counters["rising"] = static_cast<double>(rising.size());
}

void BM_BuildBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Engine creation, the five starting frames and the board's destruction at the end of the
        // iteration all fall inside the timing.
        Board board(side);
        benchmark::DoNotOptimize(board.colliders.data());
    }
}

// The argument is the side length, so going from 64 to 256 means sixteen times the blocks.
BENCHMARK(BM_RayDown)->Arg(64)->Arg(256);
BENCHMARK(BM_RayDownBrute)->Arg(64)->Arg(256);
BENCHMARK(BM_OverlapSphere)->Arg(64)->Arg(256);
BENCHMARK(BM_OverlapSphereBrute)->Arg(64)->Arg(256);
BENCHMARK(BM_StepAtRest)->Arg(64)->Arg(256);
BENCHMARK(BM_RayDownOutline)->Arg(64)->Arg(256);
BENCHMARK(BM_StepSweeping)->Arg(32)->Arg(64);
BENCHMARK(BM_BuildBoard)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
