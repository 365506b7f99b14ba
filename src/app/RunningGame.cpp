#include "app/RunningGame.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "app/AssetsFolder.h"
#include "app/ProcessClock.h"
#include "app/ProcessMemory.h"
#include "app/ProcessSignals.h"
#include "bot/AutoplayInput.h"
#include "core/session/SessionController.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/Engine.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInputSource.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiProbe.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

platform::EngineConfig MakeConfig(const Options& options) {
    platform::EngineConfig config;
    config.headless = options.headless;
    config.fixedDelta = options.fixedDt;
    config.seed = options.seed;
    return config;
}

double MillisecondsBetween(const std::chrono::steady_clock::time_point from,
                           const std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// The window's focus changes of this frame, to the components that listen for them.
void DeliverFocus(platform::Engine& engine, const platform::Input& input) {
    for (const bool focused : input.Frame().focusChanges) engine.SendApplicationFocus(focused);
}

}  // namespace

RunningGame::RunningGame(const Options& options) : options_(options) {}

RunningGame::~RunningGame() = default;

int RunningGame::Start() {
    if (const int code = replay_.Prepare(options_); code != 0) return code;
    platform::DataFolder::Use(platform::DataFolder::ResolveFromEnvironment(options_.dataDir));
    // Saving never stops the game, but a player should hear once, at the start, that nothing will be kept.
    if (std::string error; !platform::DataFolder::Prepare(error))
        std::fprintf(stderr, "boardcut: warning: %s; this run saves nothing (the game goes on)\n", error.c_str());
    if (options_.headless) {
        engine_ = std::make_unique<platform::Engine>(MakeConfig(options_));
        // Without a window, --window says which screen the UI and the view are laid out for.
        if (auto* ui = engine_->Find<platform::UiSystem>(); ui && options_.windowGiven)
            ui->SetScreenSize({static_cast<float>(options_.windowWidth), static_cast<float>(options_.windowHeight)});
        InstallInput(nullptr);
    } else if (const int code = OpenWindow(); code != 0) {
        return code;
    }
    replay_.SeedPrefs(*engine_);
    engine_->Get<platform::SceneManager>().SetLoadFailed([this](const std::string& error) { StopOnLoadFailure(error); });
    if (!LoadStartScene()) return 1;
    if (!ApplyStartLevel()) return 2;
    if (!replay_.AttachInput(*engine_))
        return 1;  // after the bot's source, so that bot runs are recorded too
    if (!ShowOverlay()) return 1;
    if (renderer_ && options_.screenshot) renderer_->KeepLastFrame();
    budget_ = options_.frames.value_or(options_.headless && !bot_ ? 600 : UINT64_MAX);
    started_ = Clock::now();
    return 0;
}

// The window, the engine drawing into it and the window's events as input; 1 (after the error line) when
// there is no window or the text cannot be drawn.
int RunningGame::OpenWindow() {
    // The sound bank takes tens of milliseconds to synthesise: a second thread makes it while the window
    // and its GL context open (the engine's mixer then finds it made). A page has the one thread.
    std::thread clips;
    if constexpr (!platform::MainLoop::kInBrowser) clips = std::thread([] { platform::ClipSynth::GameClips(); });
    window_ = std::make_unique<platform::Window>();
    std::string error;
    const bool opened = window_->Open("boardcut", options_.windowWidth, options_.windowHeight, options_.fullscreen,
                                      !options_.windowGiven, &error);
    if (clips.joinable()) clips.join();
    if (!opened) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return 1;
    }
    engine_ = std::make_unique<platform::Engine>(MakeConfig(options_));
    InstallInput(std::make_unique<platform::SdlInputSource>(window_->Id()));
    renderer_ = &engine_->AddService(std::make_unique<platform::Renderer>(*engine_, *window_));
    if (!renderer_->Ui().Ready()) {
        std::fprintf(stderr, "boardcut: %s\n", renderer_->Ui().Error().c_str());
        return 1;
    }
    // A page's tests find the buttons and pages where the game lays them out.
    if (platform::MainLoop::kInBrowser)
        engine_->AddService(std::make_unique<platform::UiProbe>(engine_->Get<platform::UiSystem>()));
    return 0;
}

// With --autoplay the bot becomes the input source (the window's events still quit); its lines go to
// stdout as they come.
void RunningGame::InstallInput(std::unique_ptr<platform::InputSource> events) {
    platform::Input& input = engine_->Get<platform::Input>();
    if (!options_.autoplay) {
        if (events) input.SetSource(std::move(events));
        return;
    }
    const auto print = [](const std::string_view line) {
        std::printf("%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
    };
    auto bot = std::make_unique<AutoplayBot>(*engine_, options_.levels, print,
                                             options_.idle ? AutoplayBot::Mode::Idle : AutoplayBot::Mode::Play);
    bot_ = bot.get();
    input.SetSource(std::make_unique<AutoplayInput>(std::move(bot), std::move(events)));
}

// Reads the project and build files and builds the start scene; on failure prints the error line.
bool RunningGame::LoadStartScene() {
    const std::optional<std::filesystem::path> assets = FindAssetsFolder(options_.assetsDir);
    if (!assets) {
        std::fprintf(stderr,
                     "boardcut: no assets folder (a folder with build.json); give one with --assets DIR\n");
        return false;
    }
    auto& scenes = engine_->Get<platform::SceneManager>();
    std::string error = scenes.OpenAssets(*assets);
    if (error.empty()) error = scenes.LoadSceneNow(0);
    if (!error.empty()) {
        std::fprintf(stderr, "boardcut: %s\n", error.c_str());
        return false;
    }
    return true;
}

// With --level, the run's session starts at that build index instead of the saved level. False (after the
// usage) when the build has no such level.
bool RunningGame::ApplyStartLevel() {
    if (!options_.level) return true;
    const int scenes = engine_->Get<platform::SceneManager>().SceneCount();
    if (*options_.level >= scenes) {
        std::fprintf(stderr, "boardcut: bad value for --level: %d (the build has levels 1 to %d)\n%s",
                     *options_.level, scenes - 1, Usage().c_str());
        return false;
    }
    if (auto* session = engine_->FindObjectOfType<KilnCore::Session::SessionController>())
        session->StartAtLevel(*options_.level);
    else
        engine_->Get<platform::SceneManager>().LoadScene(*options_.level);  // a start scene without a session
    return true;
}

// False (after the error line) when the asked-for debug overlay cannot be read.
bool RunningGame::ShowOverlay() {
    overlay_ = std::make_unique<DebugOverlay>(*engine_);
    if (!options_.debugOverlay || overlay_->Show()) return true;
    std::fprintf(stderr, "boardcut: %s\n", overlay_->Error().c_str());
    return false;
}

// A scene that cannot be loaded ends the run with its error (once), wherever the load came from: the
// start scene would otherwise show its loading page for ever, and the bot wait on it.
void RunningGame::StopOnLoadFailure(const std::string& error) {
    if (loadFailed_) return;
    loadFailed_ = true;
    std::fprintf(stderr, "boardcut: %s\n", error.c_str());
}

bool RunningGame::Frame() {
    if (++frame_ > budget_ || engine_->QuitRequested() || QuitSignal() != 0) return false;
    const bool levelIn =
        engine_->Get<platform::SceneManager>().ActiveSceneIndex() >= 1;  // loads land at a frame's end
    const Clock::time_point begin = Clock::now();
    engine_->Step();
    if (options_.stats) {
        if (stats_.HasStartup())
            Measure(MillisecondsBetween(begin, Clock::now()));
        else if (levelIn)
            stats_.SetStartup(MillisecondsSinceProcessStart());
        view_.AfterFrame(*engine_);
    }
    const platform::Input& input = engine_->Get<platform::Input>();
    DeliverFocus(*engine_, input);
    // A page cannot be closed from inside it: in a browser Escape leaves full screen and nothing else.
    const bool escape = !platform::MainLoop::kInBrowser && input.GetKeyDown(platform::Key::Escape);
    if (input.QuitRequested() || escape || (bot_ && bot_->Done()) || loadFailed_) return false;
    overlay_->AfterFrame();
    // In a browser the page's animation frames pace the loop.
    if (window_ && !platform::MainLoop::kInBrowser)
        pacer_.Wait(engine_->time().TargetFrameRate(), window_->RefreshRate());
    return true;
}

// A frame's figures for --stats: its time, the scene's share of the resolution and, now and then, what
// malloc holds.
void RunningGame::Measure(const double milliseconds) {
    stats_.AddFrame(milliseconds);
    pages_.AddFrame(milliseconds);
    if (renderer_) stats_.AddSceneScale(renderer_->SceneScale());
    if (stats_.Frames() % kMallocSampleFrames == 1)
        if (const std::optional<double> held = MallocInUseMB()) stats_.NoteMalloc(*held);
}

int RunningGame::Finish() {
    // Every way out ends as a quit, so what saves on quit has saved; a scene that failed to load ends the
    // run where it stood, saving nothing more.
    if (!loadFailed_) engine_->SendApplicationQuit();
    if (options_.stats) {
        if (const std::optional<double> held = MallocInUseMB()) stats_.NoteMalloc(*held);
        if (const std::optional<double> heap = GameHeapPeakMB()) stats_.SetHeap(*heap);
        if (const std::optional<double> resident = PeakResidentMB()) stats_.SetPeakResident(*resident);
        std::printf("%s\n", stats_.Report(pages_.Json() + "," + view_.Json()).c_str());
    }
    if (bot_) {
        const std::chrono::duration<double> seconds = Clock::now() - started_;
        std::printf("%s\n", bot_->Finish(seconds.count()).Json().c_str());
        std::fflush(stdout);
    }
    const bool replayed = replay_.Finish(*engine_) == 0;
    const bool shot = WriteScreenshot();
    if (loadFailed_ || !replayed || !shot) return 1;
    return QuitSignal() != 0 ? 128 + QuitSignal() : 0;  // a quit by signal ends as the shell expects of one
}

// --screenshot: the last frame drawn, however the run ended. False (after the error line) when no frame
// was drawn or the file cannot be written.
bool RunningGame::WriteScreenshot() const {
    if (!renderer_ || !options_.screenshot) return true;
    std::string error;
    if (renderer_->WriteLastFrame(*options_.screenshot, error)) return true;
    std::fprintf(stderr, "boardcut: %s\n", error.c_str());
    return false;
}

}  // namespace app
