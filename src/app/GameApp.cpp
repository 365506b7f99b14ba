#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/AssetsFolder.h"
#include "bot/AutoplayInput.h"
#include "core/session/SessionController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiRenderer.h"

namespace app {

namespace {

platform::EngineConfig MakeConfig(const Options& options) {
    platform::EngineConfig config;
    config.headless = options.headless;
    config.fixedDelta = options.fixedDt;
    config.seed = options.seed;
    return config;
}

// In a window, holds a frame back to the game's target frame rate (vsync may already do so).
void PaceFrame(const platform::Engine& engine, std::chrono::steady_clock::time_point& last) {
    const int fps = engine.time().TargetFrameRate();
    if (fps > 0) std::this_thread::sleep_until(last + std::chrono::microseconds(1000000 / fps));
    last = std::chrono::steady_clock::now();
}

// Runs frames until the budget is spent, the window is closed, the game asks to quit or the bot is done.
void RunLoop(platform::Engine& engine, const Options& options, platform::Renderer* renderer,
             const AutoplayBot* bot) {
    const platform::Input& input = engine.Get<platform::Input>();
    const std::uint64_t budget = options.frames.value_or(options.headless && !bot ? 600 : UINT64_MAX);
    auto last = std::chrono::steady_clock::now();
    for (std::uint64_t frame = 1; frame <= budget && !engine.QuitRequested(); ++frame) {
        if (renderer && options.screenshot && frame == budget) renderer->RequestScreenshot(*options.screenshot);
        engine.Step();
        if (input.QuitRequested() || (bot && bot->Done())) break;
        if (renderer) PaceFrame(engine, last);
    }
}

// With --autoplay the bot becomes the input source (the window's events still quit); its lines go to
// stdout as they come.
AutoplayBot* InstallBot(platform::Engine& engine, const Options& options,
                        std::unique_ptr<platform::InputSource> window) {
    auto bot = std::make_unique<AutoplayBot>(engine, options.levels, [](const std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    });
    AutoplayBot* handle = bot.get();
    engine.Get<platform::Input>().SetSource(std::make_unique<AutoplayInput>(std::move(bot), std::move(window)));
    return handle;
}

// Plays the loaded game to its end; an autoplay run closes with its summary line.
void Play(platform::Engine& engine, const Options& options, platform::Renderer* renderer, AutoplayBot* bot) {
    const auto start = std::chrono::steady_clock::now();
    RunLoop(engine, options, renderer, bot);
    if (!bot) return;
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    std::printf("%s\n", bot->Finish(seconds.count()).Json().c_str());
    std::fflush(stdout);
}

// With --level, the run's session starts at that build index instead of the saved level. False (after the
// usage) when the build has no such level.
bool ApplyStartLevel(platform::Engine& engine, const Options& options) {
    if (!options.level) return true;
    const int scenes = engine.Get<platform::SceneManager>().SceneCount();
    if (*options.level >= scenes) {
        std::fprintf(stderr, "boardcut: bad value for --level: %d (the build has levels 1 to %d)\n%s", *options.level,
                     scenes - 1, Usage().c_str());
        return false;
    }
    if (auto* session = engine.FindObjectOfType<KilnCore::Session::SessionController>())
        session->StartAtLevel(*options.level);
    else
        engine.Get<platform::SceneManager>().LoadScene(*options.level);  // a start scene without a session
    return true;
}

// Reads the project and build files and builds the start scene; on failure prints the error line.
bool LoadStartScene(platform::Engine& engine, const Options& options) {
    const std::optional<std::filesystem::path> assets = FindAssetsFolder(options.assetsDir);
    if (!assets) {
        std::fprintf(stderr, "boardcut: no assets folder (a folder with build.json); give one with --assets DIR\n");
        return false;
    }
    auto& scenes = engine.Get<platform::SceneManager>();
    std::string error = scenes.OpenAssets(*assets);
    if (error.empty()) error = scenes.LoadSceneNow(0);
    if (!error.empty()) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return false;
    }
    return true;
}

int RunWindowed(const Options& options) {
    platform::Window window;
    std::string error;
    if (!window.Open("boardcut", options.windowWidth, options.windowHeight, options.fullscreen, &error)) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return 1;
    }
    platform::Engine engine(MakeConfig(options));
    auto events = std::make_unique<platform::SdlInputSource>(window.Width(), window.Height());
    AutoplayBot* bot = nullptr;
    if (options.autoplay)
        bot = InstallBot(engine, options, std::move(events));
    else
        engine.Get<platform::Input>().SetSource(std::move(events));
    platform::Renderer& renderer = engine.AddService(std::make_unique<platform::Renderer>(engine, window));
    if (!renderer.Ui().Ready()) {
        std::fprintf(stderr, "boardcut: %s\n", renderer.Ui().Error().c_str());
        return 1;
    }
    if (!LoadStartScene(engine, options)) return 1;
    if (!ApplyStartLevel(engine, options)) return 2;
    Play(engine, options, &renderer, bot);
    if (renderer.ScreenshotFailed()) {
        std::fprintf(stderr, "boardcut: %s\n", renderer.ScreenshotError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    platform::DataFolder::Use(platform::DataFolder::ResolveFromEnvironment(options.dataDir));
    if (options.headless && options.screenshot) {
        std::fprintf(stderr, "boardcut: --screenshot needs a window (drop --headless; under Xvfb or with "
                             "SDL_VIDEODRIVER=offscreen when there is no display)\n");
        return 2;
    }
    if (!options.headless) return RunWindowed(options);
    platform::Engine engine(MakeConfig(options));
    AutoplayBot* bot = options.autoplay ? InstallBot(engine, options, nullptr) : nullptr;
    if (!LoadStartScene(engine, options)) return 1;
    if (!ApplyStartLevel(engine, options)) return 2;
    Play(engine, options, nullptr, bot);
    return 0;
}

}  // namespace app
