#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "support/LevelScenes.h"

namespace {

// One frame of the first level in play, headless: both characters running (the rival on its drag
// cycle, the player held on a turn), trackers casting, the trail and physics stepping. The reference in
// the same run is a frame of the same engine with the level loaded but nobody switched on.
std::unique_ptr<platform::Engine> LoadLevel() {
    platform::EngineConfig config;
    config.fixedDelta = 1.0f / 60.0f;
    auto engine = std::make_unique<platform::Engine>(config);
    auto& scenes = engine->Get<platform::SceneManager>();
    if (!scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty() ||
        !support::LevelScenes::LoadNow(scenes, "Level1").empty())
        std::abort();
    engine->RunFrames(10);
    return engine;
}

// A finger held and dragging forward every frame, for as long as the benchmark runs.
class HeldForward : public platform::InputSource {
public:
    platform::InputFrame Poll() override {
        platform::InputFrame f;
        f.pointerHeld = true;
        f.pointerDelta = {0.0f, 10.0f};
        return f;
    }
};

void RunFrames(benchmark::State& state, platform::Engine& engine) {
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations());
}

void BM_LevelFrame(benchmark::State& state) {
    const auto engine = LoadLevel();
    engine->Get<platform::Input>().SetSource(std::make_unique<HeldForward>());
    for (PlayerControlle* p : engine->FindObjectsOfType<PlayerControlle>()) p->Active(true);
    for (EnemyControll* r : engine->FindObjectsOfType<EnemyControll>()) r->Active(true);
    RunFrames(state, *engine);
}

void BM_LevelFrameIdle(benchmark::State& state) {
    const auto engine = LoadLevel();
    RunFrames(state, *engine);
}

BENCHMARK(BM_LevelFrame)->Iterations(240);  // the first 4 s of play, while the level is still busy
BENCHMARK(BM_LevelFrameIdle);

}  // namespace
