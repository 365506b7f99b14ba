// What a frame of each page costs to draw: the game from its start scene in a real window, driven by taps
// through the UI as a finger does, shows the menu, the settings, play, the lose and the win page of one
// level in turn, round after round (the level loaded again between rounds), and times a fixed number of frames of
// each with the scene at one pinned scale. Printed per page and round: the frames' CPU time on this thread
// (with LP_NUM_THREADS=0 Mesa's software rasteriser draws on it too) and wall time. Under callgrind
// (--instr-atstart=no) only those frames are counted, each page's in a dump of its own named after it.
//
//     boardcut_page_cost WxH [--frames N] [--rounds R] [--scale S] [--level L] [--shots DIR]
//
// scripts/page-cost runs it at phone pixels and at 540x960 and prints each page against play.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BOARDCUT_CALLGRIND 1
#endif

#include "core/menu/PageController.h"
#include "core/menu/PageType.h"
#include "core/scene/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataFolder.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSystem.h"

namespace {

using KilnCore::Menu::PageType;

constexpr int kSettle = 90;  // frames for a page's animation to end (1.5 s at 60 frames a second)
constexpr int kMostFramesToWait = 3000;

struct Options {
    int width = 0, height = 0;
    int frames = 60;
    int rounds = 3;
    float scale = 0.5f;
    int level = 1;
    std::string shots;  // a folder for each page's last frame as PNG; every frame is then read back
};

bool ParseInt(const std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool Parse(const int argc, char** argv, Options& o) {
    if (argc < 2) return false;
    const std::string size = argv[1];
    const std::size_t x = size.find('x');
    if (x == std::string::npos || !ParseInt(std::string_view(size).substr(0, x), o.width) ||
        !ParseInt(std::string_view(size).substr(x + 1), o.height) || o.width < 16 || o.height < 16)
        return false;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i], value = argv[i + 1];
        bool ok = false;
        if (flag == "--frames") ok = ParseInt(value, o.frames) && o.frames > 0;
        if (flag == "--rounds") ok = ParseInt(value, o.rounds) && o.rounds > 0;
        if (flag == "--level") ok = ParseInt(value, o.level) && o.level > 0;
        if (flag == "--shots") ok = !(o.shots = value).empty();
        if (flag == "--scale") {
            o.scale = std::strtof(argv[i + 1], nullptr);
            ok = o.scale >= 0.5f && o.scale <= 1.0f;
        }
        if (!ok) return false;
    }
    return argc % 2 == 0;
}

double Seconds(const clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class PageRun {
public:
    PageRun(platform::Window& window, const Options& options) : options_(options) {
        platform::EngineConfig config;
        config.headless = false;
        config.fixedDelta = 1.0f / 60.0f;
        engine_ = std::make_unique<platform::Engine>(config);
        renderer_ = &engine_->AddService(std::make_unique<platform::Renderer>(*engine_, window));
        renderer_->PinSceneScale(options.scale);
        if (!options.shots.empty()) renderer_->KeepLastFrame();
        auto scripted = std::make_unique<platform::ScriptedInput>();
        input_ = scripted.get();
        engine_->Get<platform::Input>().SetSource(std::move(scripted));
    }

    std::string Start() {
        if (!renderer_->Ui().Ready()) return renderer_->Ui().Error();
        auto& scenes = engine_->Get<platform::SceneManager>();
        if (std::string error = scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets"); !error.empty()) return error;
        if (std::string error = scenes.LoadSceneNow(0); !error.empty()) return error;
        if (!Until([&] { return Shown(PageType::MainMenuPage) && !Shown(PageType::Loading); }, "the first menu"))
            return "no menu";
        return scenes.ActiveSceneIndex() == options_.level || Reload(PageType::MainMenuPage) ? "" : "no menu";
    }

    // One round: the level's menu, its settings, play, the lose page and the win page, each measured once
    // settled; then the level again, as the lose page's retry loads it.
    bool Round(const int round) {
        Measure("menu", round);
        if (!Tap("Framework/Canvas/Menu/Settings/Menu/Button")) return false;
        Measure("settings", round);
        if (!Tap("Framework/Canvas/Menu/Settings/Menu/Button") || !Tap("Framework/Canvas/Menu/Play")) return false;
        if (!Until([&] { return Shown(PageType::PlayPage); }, "play")) return false;
        Measure("play", round);
        // The lose page as a death brings it up; its skip goes back to play, whose skip wins the level.
        auto* pages = KilnCore::Menu::PageController::instance.Get();
        pages->TurnPageOn(PageType::LosePage);
        pages->TurnPageOff(PageType::PlayPage);
        if (!Until([&] { return Shown(PageType::LosePage); }, "the lose page")) return false;
        Measure("lose", round);
        if (!Tap("Framework/Canvas/Lose/Panel/Skip") || !Until([&] { return Shown(PageType::PlayPage); }, "play again"))
            return false;
        engine_->RunFrames(kSettle);
        if (!Tap("Framework/Canvas/Play/Skip")) return false;
        if (!Until([&] { return Shown(PageType::WiningPage); }, "the win page")) return false;
        Measure("win", round);
        return Reload(PageType::WiningPage);
    }

private:
    // The level's menu again from the page on show, as the lose page's retry brings it.
    bool Reload(const PageType from) {
        auto* pages = KilnCore::Menu::PageController::instance.Get();
        pages->TurnPageOn(PageType::MainMenuPage);
        KilnCore::Scene::SceneController::instance.Get()->Load(options_.level, PageType::Loading, true);
        if (from != PageType::MainMenuPage) pages->TurnPageOff(from);
        return Until([&] { return Shown(PageType::MainMenuPage) && !Shown(PageType::Loading); }, "the level's menu");
    }

    bool Shown(const PageType type) const {
        auto* pages = KilnCore::Menu::PageController::instance.Get();
        return pages && pages->PageIsOn(type);
    }

    bool Until(const std::function<bool()>& done, const char* what) {
        for (int i = 0; i < kMostFramesToWait; ++i) {
            engine_->Step();
            if (done()) return true;
        }
        std::fprintf(stderr, "boardcut_page_cost: %s did not come up\n", what);
        return false;
    }

    bool Tap(const char* path) {
        const platform::Button* button = engine_->Get<platform::UiSystem>().FindButton(path);
        const auto* rect = button ? button->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) {
            std::fprintf(stderr, "boardcut_page_cost: no button %s to tap\n", path);
            return false;
        }
        input_->Tap(rect->ScreenCentre());
        engine_->RunFrames(2);
        return true;
    }

    void Measure(const char* page, const int round) {
        engine_->RunFrames(kSettle);
        const std::string name = std::string(page) + "-" + std::to_string(round);
#ifdef BOARDCUT_CALLGRIND
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
#endif
        const double cpu = Seconds(CLOCK_THREAD_CPUTIME_ID), wall = Seconds(CLOCK_MONOTONIC);
        for (int i = 0; i < options_.frames; ++i) engine_->Step();
        const double cpuMs = (Seconds(CLOCK_THREAD_CPUTIME_ID) - cpu) * 1000.0 / options_.frames;
        const double wallMs = (Seconds(CLOCK_MONOTONIC) - wall) * 1000.0 / options_.frames;
#ifdef BOARDCUT_CALLGRIND
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
#endif
        if (!options_.shots.empty()) {
            std::string error;
            if (!renderer_->WriteLastFrame((std::filesystem::path(options_.shots) / (name + ".png")).string(), error))
                std::fprintf(stderr, "boardcut_page_cost: %s\n", error.c_str());
        }
        std::printf("{\"page\":\"%s\",\"round\":%d,\"frames\":%d,\"cpuMs\":%.3f,\"wallMs\":%.3f,\"sceneScale\":%.2f}\n", page,
                    round, options_.frames, cpuMs, wallMs, renderer_->SceneScale());
        std::fflush(stdout);
    }

    Options options_;
    std::unique_ptr<platform::Engine> engine_;
    platform::Renderer* renderer_ = nullptr;
    platform::ScriptedInput* input_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: boardcut_page_cost WxH [--frames N] [--rounds R] [--scale 0.5-1] [--level L] [--shots DIR]\n");
        return 2;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / ("boardcut-page-cost-" + std::to_string(::getpid()));
    platform::DataFolder::Use(data);
    int code = 0;
    {
        platform::Window window;  // outlives the engine, whose renderer draws into it
        std::string error;
        if (!window.Open("boardcut page cost", options.width, options.height, false, false, &error)) {
            std::fprintf(stderr, "boardcut_page_cost: %s\n", error.c_str());
            code = 1;
        } else {
            PageRun run(window, options);
            if (error = run.Start(); !error.empty()) {
                std::fprintf(stderr, "boardcut_page_cost: %s\n", error.c_str());
                code = 1;
            }
            for (int round = 1; code == 0 && round <= options.rounds; ++round)
                if (!run.Round(round)) code = 1;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return code;
}
