#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/input/InputRecording.h"

namespace platform {
class Engine;
class RecordingInput;
}  // namespace platform

namespace app {

// --record FILE and --replay FILE around one run. A recording keeps the build id, the seed, the fixed
// frame delta, the window size and the saved preferences at the start, then the input frame by frame.
// A replay refuses a file from another build or a damaged one, runs in a fresh temporary data folder
// seeded with the recorded preferences, with the recorded seed, delta and window size, for exactly the
// recorded frames. Both print the state digest line at the end, so the two runs can be compared.
class ReplayRun {
  public:
    ReplayRun() = default;
    ~ReplayRun();
    ReplayRun(const ReplayRun&) = delete;
    ReplayRun& operator=(const ReplayRun&) = delete;

    // Before the engine exists: checks the flags and reads the replay file, and for a replay sets the
    // options the recording fixes. 0 to go on, else the exit code (after the error line).
    int Prepare(Options& options);
    void SeedPrefs(platform::Engine& engine);  // before the start scene: notes or restores the saved state
    bool AttachInput(platform::Engine& engine);      // just before the first frame; false (said) on failure
    int Finish(const platform::Engine& engine);      // after the last frame: closes, prints the digest line

  private:
    bool Active() const { return record_.has_value() || replaying_; }

    std::optional<std::filesystem::path> record_;
    bool replaying_ = false;
    platform::InputRecording recording_;  // the replay's, or the header the recording starts with
    std::filesystem::path scratch_;       // the replay's data folder, removed at the end
    platform::RecordingInput* recorder_ = nullptr;  // owned by the engine's input
};

}  // namespace app
