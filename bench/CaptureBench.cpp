#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/Geometry.h"
#include "capture/GridManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"
#include "support/CornerOutline.h"
#include "tiles/Block.h"

using platform::Vec3;

namespace {

// A square board of side² blocks on the unit grid, each with its box collider on the layer "Block" as a
// level builds them, its outline on the border, and a straight cut at x = side / 2 from the bottom side to
// the top side: the eastern half (the shorter piece) is captured.
class HalfCapture {
  public:
    explicit HalfCapture(const int side) : side_(side), engine_(Config()) {
        engine_.settings().layers[kBlockLayer] = "Block";
        const auto s = static_cast<float>(side - 1);
        corners_ = {{0, 0, 0}, {s, 0, 0}, {s, 0, s}, {0, 0, s}};
        edge_ = &support::CornerOutline::Build(engine_, corners_);
        engine_.Construct([&] {
            for (int i = 0; i < side * side; ++i) {
                platform::SceneObject& object = engine_.CreateObject("Block");
                object.SetLayer(kBlockLayer);
                object.transform().SetPosition({static_cast<float>(i % side), 0, static_cast<float>(i / side)});
                Block& block = object.AddComponent<Block>();
                block.collider = object.AddComponent<platform::BoxCollider>();
                blocks_.push_back(&block);
            }
        });
        engine_.Get<platform::PhysicsWorld>().OptimizeBroadphase();
        const auto cut = static_cast<float>(side / 2);
        hit_ = HitInfo{{cut, 0, 0.3f}, {cut, 0, s - 0.3f}};
    }

    // Puts the outline, a fresh grid and the colliders back as they were before the capture.
    GridManager& Reset() {
        edge_->points = corners_;
        edge_->SetEdges();
        if (grid_) engine_.Destroy(grid_->gameObject());
        engine_.Step();  // the old grid goes
        grid_ = &engine_.CreateObject("GridManager").AddComponent<GridManager>();
        auto& physics = engine_.Get<platform::PhysicsWorld>();
        for (Block* block : blocks_) {
            block->collider->SetEnabled(true);
            physics.SwitchOn(*block->collider);
            grid_->AddToGrid(block->transform().Position(), block);
        }
        return *grid_;
    }

    std::vector<Vec3> Split() {
        std::vector<Vec3> path;
        return *edge_->SplitEdge(path, hit_);
    }

    int side() const { return side_; }

  private:
    static constexpr int kBlockLayer = 9;
    static platform::EngineConfig Config() {
        platform::EngineConfig config;
        config.fixedDelta = 0.02f;
        return config;
    }

    int side_;
    platform::Engine engine_;
    std::vector<Vec3> corners_;
    EdgeManager_2* edge_ = nullptr;
    std::vector<Block*> blocks_;
    GridManager* grid_ = nullptr;
    HitInfo hit_;
};

void BM_Capture(benchmark::State& state) {
    HalfCapture board(static_cast<int>(state.range(0)));
    GridManager* grid = nullptr;
    GridVertices vertices;  // freed outside the timing
    for (auto _ : state) {
        state.PauseTiming();
        vertices.clear();
        grid = &board.Reset();
        state.ResumeTiming();
        const std::vector<Vec3> piece = board.Split();
        vertices = grid->GetVertcisInsideShape(piece);
        benchmark::DoNotOptimize(vertices.data());
    }
    state.counters["blocks"] = static_cast<double>(vertices.size());
}

// The plain way: every free vertex through the polygon test, then each selected one found and erased.
void BM_CaptureLiteral(benchmark::State& state) {
    HalfCapture board(static_cast<int>(state.range(0)));
    GridVertices grid, result;
    for (auto _ : state) {
        state.PauseTiming();
        result.clear();
        grid = board.Reset().Vertices();
        state.ResumeTiming();
        const std::vector<Vec3> piece = board.Split();
        for (const Vertex* v : grid)
            if (Geometry::IsPointInPolygon(piece, v->position)) {
                result.push_back(v);
                v->block->DisableCollider();
            }
        for (const Vertex* v : result) grid.erase(std::find(grid.begin(), grid.end(), v));
        benchmark::DoNotOptimize(grid.data());
    }
    state.counters["blocks"] = static_cast<double>(result.size());
}

// A classic four-way flood fill of the same piece on a grid of booleans, the cut column as the wall,
// collecting the filled cells.
void BM_CaptureFloodFill(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int cut = side / 2;
    std::vector<char> board(static_cast<std::size_t>(side * side), 1);
    for (int z = 0; z < side; ++z) board[static_cast<std::size_t>(z * side + cut)] = 0;
    std::vector<int> stack, filled;
    stack.reserve(board.size());
    filled.reserve(board.size());
    for (auto _ : state) {
        std::vector<char> open = board;
        stack.clear();
        filled.clear();
        stack.push_back((side / 2) * side + cut + 1);
        open[static_cast<std::size_t>(stack.back())] = 0;
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            filled.push_back(cell);
            const int x = cell % side, z = cell / side;
            const auto visit = [&](const int next) {
                if (open[static_cast<std::size_t>(next)]) {
                    open[static_cast<std::size_t>(next)] = 0;
                    stack.push_back(next);
                }
            };
            if (x + 1 < side) visit(cell + 1);
            if (x > 0) visit(cell - 1);
            if (z + 1 < side) visit(cell + side);
            if (z > 0) visit(cell - side);
        }
        benchmark::DoNotOptimize(filled.data());
    }
    state.counters["blocks"] = static_cast<double>(filled.size());
}

// Each iteration rebuilds the board untimed (tens of milliseconds at 256²): a short timed total keeps
// repetitions quick.
BENCHMARK(BM_Capture)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond)->MinTime(0.05);
BENCHMARK(BM_CaptureLiteral)
    ->Arg(32)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3);
BENCHMARK(BM_CaptureFloodFill)->Arg(32)->Arg(64)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace
