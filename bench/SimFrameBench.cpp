#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "platform/core/Engine.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/ScenePlan.h"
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

platform::EngineConfig FixedStep() {
    platform::EngineConfig config;
    config.fixedDelta = 1.0f / 60.0f;
    return config;
}

std::string ReadAsset(const std::string& path) {
    std::string text;
    if (!platform::ReadTextFile(BOARDCUT_SOURCE_DIR "/assets/" + path, text)) std::abort();
    return text;
}

// Both characters switched on, the player's finger on the loop; then the timed frames.
void Play(benchmark::State& state, platform::Engine& engine) {
    engine.RunFrames(10);
    engine.Get<platform::Input>().SetSource(std::make_unique<SquareLoop>());
    for (PlayerControlle* p : engine.FindObjectsOfType<PlayerControlle>()) p->Active(true);
    for (EnemyControll* r : engine.FindObjectsOfType<EnemyControll>()) r->Active(true);
    for (auto _ : state) engine.Step();
    state.SetItemsProcessed(state.iterations());
    int captured = 0;
    for (const Character* c : engine.FindObjectsOfType<Character>()) captured += c->BlocksCount();
    state.counters["captured"] = captured;
}

void BM_SimFrame(benchmark::State& state, const std::string& level) {
    platform::Engine engine(FixedStep());
    auto& scenes = engine.Get<platform::SceneManager>();
    if (!scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty() || !scenes.LoadSceneNow(scenes.BuildIndexOf(level)).empty())
        std::abort();
    Play(state, engine);
}

// A level like the first one on a square board of side² blocks (its corners, blocks and outline), the player
// on the bottom side and the rival on the top side, played as BM_SimFrame plays: what a frame costs as
// the board grows. The figure to watch is the ratio of /256 to /16. $N is the last grid line, $M the middle.
constexpr const char* kSquareBoardScene = R"({"objects":[
  {"name":"Board","children":[
    {"name":"Corners","children":[{"generate":"corners","template":"Corner","polygon":[[0,0],[$N,0],[$N,$N],[0,$N]],"y":0}]},
    {"name":"Blocks","children":[{"generate":"fillPolygon","template":"Block","polygon":[[0,0],[$N,0],[$N,$N],[0,$N]],"y":-0.5}]}]},
  {"name":"EdgeManager","components":[{"component":"EdgeManager_2","edgePrefab":"Edge","pointsHight":0,
    "edgesPoints":["Board/Corners/Corner 0","Board/Corners/Corner 1","Board/Corners/Corner 2","Board/Corners/Corner 3"]}]},
  {"name":"GridManager","components":[{"component":"GridManager","blocksCountEnd":24}]},
  {"template":"BlocksManager"},
  {"template":"PathPool","name":"Player Trail Pool"},
  {"template":"PathPool","name":"Rival Trail Pool"},
  {"template":"Player","transform":{"position":[2,0,0]},"components":[
    {"component":"EreaManager","rayPosition":[2,2,0]},{"component":"MovmenetPath","pool":"Player Trail Pool"}]},
  {"template":"Rival","transform":{"position":[$M,0,$N]},"components":[
    {"component":"EreaManager","rayPosition":[$M,2,$N]},{"component":"MovmenetPath","pool":"Rival Trail Pool"}]},
  {"template":"LevelUI","components":[
    {"component":"GameController","player":"Player",
     "onGameStarted":[{"object":"Rival","component":"EnemyControll","method":"Active","argument":true}]},
    {"component":"LevelManager","player":"Player","enemy":"Rival"}]}]})";

std::string SquareBoardScene(const int side) {
    std::string scene;
    for (const char* c = kSquareBoardScene; *c; ++c) {
        if (*c != '$')
            scene += *c;
        else
            scene += std::to_string(*++c == 'N' ? side - 1 : side / 2);
    }
    return scene;
}

void BM_SimFrameBoard(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    platform::Engine engine(FixedStep());
    auto& scenes = engine.Get<platform::SceneManager>();
    if (!scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty()) std::abort();
    const platform::ReadResult<platform::ScenePlan> plan =
        scenes.Assets()->ParseScene("Board" + std::to_string(side), SquareBoardScene(side));
    if (!plan.value) std::abort();
    engine.Construct([&] { plan.value->Build(engine, nullptr); });
    Play(state, engine);
    state.counters["blocks"] = static_cast<double>(side) * side;
}

BENCHMARK(BM_SimFrameBoard)->Arg(16)->Arg(64)->Arg(256)->Arg(511)->Iterations(kFramesPerLevel)->Unit(benchmark::kMicrosecond);

// Every scene of the build but the start scene is a level.
std::vector<std::string> Levels() {
    std::vector<std::string> scenes;
    if (!platform::ProjectFile::ParseBuildList(ReadAsset("build.json"), scenes).empty() || scenes.empty()) return {};
    return {scenes.begin() + 1, scenes.end()};
}

// Loading a level while that level runs, as a retry does: reading its file, destroying the running
// scene's objects and building the new ones, their creation calls included. The figure is one load.
void BM_SceneLoad(benchmark::State& state, const std::string& level) {
    platform::Engine engine(FixedStep());
    auto& scenes = engine.Get<platform::SceneManager>();
    const int index = scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty() ? scenes.BuildIndexOf(level) : -1;
    if (!scenes.LoadSceneNow(index).empty()) std::abort();
    for (auto _ : state)
        if (!scenes.LoadSceneNow(index).empty()) std::abort();
    state.counters["objects"] = static_cast<double>(engine.Objects().size());
}

[[maybe_unused]] const bool kRegistered = [] {
    for (const std::string& level : Levels()) {
        benchmark::RegisterBenchmark(("BM_SimFrame/" + level).c_str(), BM_SimFrame, level)
            ->Iterations(kFramesPerLevel)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("BM_SceneLoad/" + level).c_str(), BM_SceneLoad, level)
            ->Iterations(10)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
