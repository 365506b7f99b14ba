#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetsFolder.h"
#include "app/DebugOverlay.h"
#include "app/ReplayRun.h"
#include "app/FramePacer.h"
#include "app/FrameStats.h"
#include "app/ProcessClock.h"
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

using Clock = std::chrono::steady_clock;

double MillisecondsBetween(const Clock::time_point from, const Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window's focus changes of this frame, to the components that listen for them.
void DeliverFocus(platform::Engine& engine, const platform::Input& input) {
    for (const bool focused : input.Frame().focusChanges) engine.SendApplicationFocus(focused);
}

// Runs frames until the budget is spent, the window is closed, Escape is pressed, the bot is done or the
// game asks to quit; every one of these ends as an application quit, so what saves on quit has saved. False (after
// the error line) when the asked-for debug overlay cannot be read.
bool RunLoop(platform::Engine& engine, const Options& options, platform::Renderer* renderer,
             const platform::Window* window, const AutoplayBot* bot) {
    const platform::Input& input = engine.Get<platform::Input>();
    const platform::SceneManager& scenes = engine.Get<platform::SceneManager>();
    DebugOverlay overlay(engine);
    if (options.debugOverlay && !overlay.Show()) {
        std::fprintf(stderr, "boardcut: %s\n", overlay.Error().c_str());
        return false;
    }
    const std::uint64_t budget = options.frames.value_or(options.headless && !bot ? 600 : UINT64_MAX);
    FramePacer pacer;
    FrameStats stats;
    for (std::uint64_t frame = 1; frame <= budget && !engine.QuitRequested(); ++frame) {
        if (renderer && options.screenshot && frame == budget) renderer->RequestScreenshot(*options.screenshot);
        const bool levelIn = scenes.ActiveSceneIndex() >= 1;  // a load takes effect at the end of a frame
        const Clock::time_point begin = Clock::now();
        engine.Step();
        if (stats.HasStartup())
            stats.AddFrame(MillisecondsBetween(begin, Clock::now()));
        else if (levelIn)
            stats.SetStartup(MillisecondsSinceProcessStart());
        DeliverFocus(engine, input);
        if (input.QuitRequested() || input.GetKeyDown(platform::Key::Escape) || (bot && bot->Done())) break;
        overlay.AfterFrame();
        if (window) pacer.Wait(engine.time().TargetFrameRate(), window->RefreshRate());
    }
    engine.SendApplicationQuit();
    if (options.stats) std::printf("%s\n", stats.Report().c_str());
    return true;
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

// Loads the start scene and runs the frames, recording or replaying when asked. The process exit code.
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

// Loads the start scene and runs the frames, the bot playing, recording or replaying when asked; an
// autoplay run closes with its summary line. The process exit code.
int Play(platform::Engine& engine, const Options& options, platform::Renderer* renderer,
         const platform::Window* window, AutoplayBot* bot, ReplayRun& replay) {
    replay.SeedPrefs(engine);
    if (!LoadStartScene(engine, options)) return 1;
    if (!ApplyStartLevel(engine, options)) return 2;
    if (!replay.AttachInput(engine)) return 1;  // after the bot's source, so that bot runs are recorded too
    const auto start = std::chrono::steady_clock::now();
    if (!RunLoop(engine, options, renderer, window, bot)) return 1;
    if (bot) {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%s\n", bot->Finish(seconds.count()).Json().c_str());
        std::fflush(stdout);
    }
    return replay.Finish(engine);
}

int RunWindowed(const Options& options, ReplayRun& replay) {
    platform::Window window;
    std::string error;
    if (!window.Open("boardcut", options.windowWidth, options.windowHeight, options.fullscreen, !options.windowGiven,
                     &error)) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return 1;
    }
    platform::Engine engine(MakeConfig(options));
    auto events = std::make_unique<platform::SdlInputSource>(window.Id());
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
    if (const int code = Play(engine, options, &renderer, &window, bot, replay); code != 0) return code;
    if (renderer.ScreenshotFailed()) {
        std::fprintf(stderr, "boardcut: %s\n", renderer.ScreenshotError().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunGame(const Options& given) {
    Options options = given;
    ReplayRun replay;
    if (const int code = replay.Prepare(options); code != 0) return code;
    platform::DataFolder::Use(platform::DataFolder::ResolveFromEnvironment(options.dataDir));
    if (options.headless && options.screenshot) {
        std::fprintf(stderr, "boardcut: --screenshot needs a window (drop --headless; under Xvfb or with "
                             "SDL_VIDEODRIVER=offscreen when there is no display)\n");
        return 2;
    }
    if (!options.headless) return RunWindowed(options, replay);
    platform::Engine engine(MakeConfig(options));
    AutoplayBot* bot = options.autoplay ? InstallBot(engine, options, nullptr) : nullptr;
    return Play(engine, options, nullptr, nullptr, bot, replay);
}

}  // namespace app
