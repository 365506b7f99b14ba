/*
 * Carries a recording or a replay through one run in four steps, which have to come in the order
 * Prepare, SeedPrefs, AttachInput, Finish. A recording's header is begun in the first, gains the
 * saved preferences in the second and goes to the recorder in the third. For a replay, the first
 * step reads the file and overwrites the run's options, and the next two feed its preferences and
 * frames back in. With neither flag the steps change nothing.
 */
#include "app/ReplayRun.h"

#include <cstdio>
#include <memory>
#include <random>
#include <system_error>

#include "app/AssetsFolder.h"
#include "app/BuildId.h"
#include "app/StateDigest.h"
#include "match/PersistentKeys.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/RecordingInput.h"
#include "platform/input/ReplayInput.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;

// Code 2 is for flags that clash or lack another, 1 for a file or folder that failed.
int Refuse(const std::string& message, const int code) {
    std::fprintf(stderr, "boardcut: %s\n", message.c_str());
    return code;
}

std::filesystem::path MakeScratchFolder() {
    std::random_device entropy;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 16; ++attempt) {
        auto folder = base / ("boardcut-replay-" + std::to_string(entropy()));
        std::error_code ec;
        // False also when the name is already taken, so only a folder made here is accepted; the
        // destructor deletes it with all it holds.
        if (std::filesystem::create_directory(folder, ec)) return folder;
    }
    return {};
}

}  // namespace

ReplayRun::~ReplayRun() {
    // With the error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_, ec);
}

int ReplayRun::Prepare(Options& options) {
    if (options.record && options.replay) return Refuse("--record and --replay do not go together", 2);
    if (!options.record && !options.replay) return 0;
    const auto assets = FindAssetsFolder(options.assetsDir);
    // Neither record_ nor replaying_ is set yet, so the later steps stay idle.
    if (!assets) return 0;  // the start scene's loading says so
    const std::string build = BuildId::Of(*assets);
    if (options.record) {
        if (!options.headless && !options.fixedDt)
            return Refuse("--record needs --fixed-dt SEC in a window: measured frame times do not replay", 2);
        record_ = *options.record;
        // The empty list at the end is for the saved preferences, which SeedPrefs adds.
        recording_.header = {build, options.seed, options.fixedDt.value_or(kHeadlessDelta), options.windowWidth,
                             options.windowHeight, {}};
        return 0;
    }
    if (options.dataDir) return Refuse("--replay runs in a fresh temporary data folder; drop --data-dir", 2);
    if (const std::string error = platform::InputRecording::Read(*options.replay, recording_); !error.empty())
        return Refuse("cannot replay " + error, 1);
    const platform::RecordingHeader& h = recording_.header;
    if (h.buildId != build)
        return Refuse("cannot replay " + *options.replay + ": it was recorded by build " + h.buildId +
                          ", this is build " + build,
                      1);
    // Made after every other check, so a refused replay leaves no folder behind.
    scratch_ = MakeScratchFolder();
    if (scratch_.empty()) return Refuse("cannot make a temporary data folder for the replay", 1);
    replaying_ = true;
    options.dataDir = scratch_.string();
    options.seed = h.seed;
    options.fixedDt = h.frameDelta;
    options.windowWidth = h.windowWidth;
    options.windowHeight = h.windowHeight;
    // The frame budget; AttachInput later moves the frames away, so the count is taken here.
    options.frames = recording_.frames.size();
    return 0;
}

void ReplayRun::SeedPrefs(platform::Engine& engine) {
    auto& prefs = engine.Get<platform::Prefs>();
    if (record_) {
        auto& saved = recording_.header.saved;
        for (const PersistentKey& key : PersistentKeys::All()) {
            // Keys never saved are left out, so the replay meets them as unset too.
            if (!prefs.HasKey(key.name)) continue;
            // The type of the key's default picks the getter, and the stored type picks the setter
            // on replay.
            if (std::holds_alternative<float>(key.defaultValue))
                saved.emplace_back(std::string(key.name), prefs.GetFloat(key.name));
            else
                saved.emplace_back(std::string(key.name), prefs.GetInt(key.name));
        }
        return;
    }
    if (!replaying_) return;
    for (const auto& [name, value] : recording_.header.saved) {
        if (const auto* number = std::get_if<std::int32_t>(&value))
            prefs.SetInt(name, *number);
        else
            prefs.SetFloat(name, std::get<float>(value));
    }
}

bool ReplayRun::AttachInput(platform::Engine& engine) {
    auto& input = engine.Get<platform::Input>();
    if (replaying_) {
        // Prepare sets the window size but not windowGiven, so without a window the UI would not
        // otherwise get the recorded size.
        if (auto* ui = engine.Find<platform::UiSystem>(); ui && engine.Config().headless)
            ui->SetScreenSize({static_cast<float>(recording_.header.windowWidth),
                               static_cast<float>(recording_.header.windowHeight)});
        input.SetSource(std::make_unique<platform::ReplayInput>(std::move(recording_.frames)));
        return true;
    }
    if (!record_) return true;
    // Wraps the source already installed, a bot's included, and takes the header, so SeedPrefs
    // must have filled it by now.
    auto recorder = std::make_unique<platform::RecordingInput>(input.TakeSource(), *record_, recording_.header);
    if (!recorder->Ok()) {
        std::fprintf(stderr, "boardcut: cannot write the recording %s\n", record_->c_str());
        return false;
    }
    // Kept before ownership moves to the input, as Finish still has to close the file through it.
    recorder_ = recorder.get();
    input.SetSource(std::move(recorder));
    return true;
}

int ReplayRun::Finish(const platform::Engine& engine) {
    if (!Active()) return 0;
    // A recording that cannot be completed prints no digest line, so there is nothing to compare a
    // replay with.
    if (recorder_ && !recorder_->Finish()) return Refuse("could not finish writing the recording " + record_->string(), 1);
    std::printf("%s\n", StateDigest::Line(engine).c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace app
