#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneAssets.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

namespace {

// One simulated frame of each level of the build, headless at a fixed 1/60 s: the level loaded directly,
// both characters switched on, the player's finger on a square loop of drags (excursions off the edge
// and back) and the rival on its own cycle. Ten seconds of play per level, the figure is frames per second.
constexpr int kFramesPerLevel = 600;

class SquareLoop : public platform::InputSource {
  public:
    platform::InputFrame Poll() override {
        static constexpr platform::Vec2 kTurns[] = {{0, -12}, {12, 0}, {0, 12}, {-12, 0}};
        platform::InputFrame f;
        f.pointerHeld = true;
        f.pointerDelta = kTurns[(frame_++ / 45) % 4];
        return f;
    }

  private:
    int frame_ = 0;
};

void BM_SimFrame(benchmark::State& state, const std::string& level) {
    platform::EngineConfig config;
    config.fixedDelta = 1.0f / 60.0f;
    platform::Engine engine(config);
    auto& scenes = engine.Get<platform::SceneManager>();
    if (!scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty() || !scenes.LoadSceneNow(scenes.BuildIndexOf(level)).empty())
        std::abort();
    engine.RunFrames(10);
    engine.Get<platform::Input>().SetSource(std::make_unique<SquareLoop>());
    for (PlayerControlle* p : engine.FindObjectsOfType<PlayerControlle>()) p->Active(true);
    for (EnemyControll* r : engine.FindObjectsOfType<EnemyControll>()) r->Active(true);
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations());
}

// Every scene of the build but the start scene is a level.
std::vector<std::string> Levels() {
    std::string text;
    std::vector<std::string> scenes;
    if (!platform::ReadTextFile(BOARDCUT_SOURCE_DIR "/assets/build.json", text) ||
        !platform::ProjectFile::ParseBuildList(text, scenes).empty() || scenes.empty())
        return {};
    return {scenes.begin() + 1, scenes.end()};
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const std::string& level : Levels())
        benchmark::RegisterBenchmark(("BM_SimFrame/" + level).c_str(), BM_SimFrame, level)
            ->Iterations(kFramesPerLevel)
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

}  // namespace
