#include "app/GameApp.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/AssetsFolder.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace app {

namespace {

int NotBuiltYet(const char* flag) {
    std::fprintf(stderr, "boardcut: %s is not built yet\n", flag);
    return 2;
}

}  // namespace

int RunGame(const Options& options) {
    if (options.autoplay) return NotBuiltYet("--autoplay");
    if (options.screenshot) return NotBuiltYet("--screenshot");
    if (!options.headless) return NotBuiltYet("the window (run with --headless)");

    platform::EngineConfig config;
    config.headless = true;
    config.fixedDelta = options.fixedDt;
    config.seed = options.seed;
    platform::Engine engine(config);
    const std::optional<std::filesystem::path> assets = FindAssetsFolder(options.assetsDir);
    if (!assets) {
        std::fprintf(stderr, "boardcut: no assets folder (a folder with build.json); give one with --assets DIR\n");
        return 1;
    }
    auto& scenes = engine.Get<platform::SceneManager>();
    std::string error = scenes.OpenAssets(*assets);
    if (error.empty()) error = scenes.LoadSceneNow(0);
    if (!error.empty()) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return 1;
    }
    engine.RunFrames(options.frames.value_or(600));
    return 0;
}

}  // namespace app
