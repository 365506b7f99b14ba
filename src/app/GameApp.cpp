#include "app/GameApp.h"

#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/prefs/DataFolder.h"

namespace app {

namespace {

int NotBuiltYet(const char* flag) {
    std::fprintf(stderr, "boardcut: %s is not built yet\n", flag);
    return 2;
}

}  // namespace

int RunGame(const Options& options) {
    platform::DataFolder::Use(platform::DataFolder::ResolveFromEnvironment(options.dataDir));
    if (options.autoplay) return NotBuiltYet("--autoplay");
    if (options.screenshot) return NotBuiltYet("--screenshot");
    if (!options.headless) return NotBuiltYet("the window (run with --headless)");

    platform::EngineConfig config;
    config.headless = true;
    config.fixedDelta = options.fixedDt;
    config.seed = options.seed;
    platform::Engine engine(config);
    engine.RunFrames(options.frames.value_or(600));
    return 0;
}

}  // namespace app
