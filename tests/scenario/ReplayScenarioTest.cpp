#include <gtest/gtest.h>

#include <memory>

#include "app/StateDigest.h"
#include "characters/PlayerControlle.h"
#include "match/CoinsManager.h"
#include "platform/input/InputRecording.h"
#include "platform/input/RecordingInput.h"
#include "platform/input/ReplayInput.h"
#include "platform/prefs/TempDataFolder.h"
#include "scenario/GameRun.h"

namespace scenario {
namespace {

constexpr const char* kPlay = "Framework/Canvas/Menu/Play";

// A played stretch: from the start scene to the first level, play pressed through the UI, then an
// excursion off the bottom edge and back, recorded frame by frame at the input seam.
class ReplayScenarioTest : public ::testing::Test {
  protected:
    std::uint64_t Record() {
        platform::testing::TempDataFolder data;
        CoinsManager::coins = 0;
        GameRun run;
        auto& input = run.engine.Get<platform::Input>();
        const platform::RecordingHeader header{"test", 0, 0.02f, 540, 960, {}};
        auto recorder = std::make_unique<platform::RecordingInput>(input.TakeSource(), file, header);
        platform::RecordingInput& recording = *recorder;
        input.SetSource(std::move(recorder));
        EXPECT_TRUE(run.WaitForLevel());
        EXPECT_TRUE(run.Tap(kPlay));
        run.input->Press().Drag(0, -20, 12).Drag(20, 0, 10).Drag(0, 20, 14).Release().Idle(40);
        run.engine.RunFrames(run.input->Pending());
        const auto* player = run.engine.FindObjectOfType<PlayerControlle>();
        EXPECT_TRUE(player && player->IsActive());
        EXPECT_TRUE(recording.Finish());
        frames = recording.Frames();
        return app::StateDigest::Of(run.engine);
    }

    // A fresh run on a fresh data folder fed the file's frames instead of the script.
    std::uint64_t Replay(std::vector<platform::InputFrame> input) {
        platform::testing::TempDataFolder data;
        CoinsManager::coins = 0;
        GameRun run;
        const std::size_t count = input.size();
        run.engine.Get<platform::Input>().SetSource(std::make_unique<platform::ReplayInput>(std::move(input)));
        run.engine.RunFrames(count);
        return app::StateDigest::Of(run.engine);
    }

    platform::testing::TempDataFolder folder;
    const std::filesystem::path file = folder / "run.replay";
    std::uint64_t frames = 0;
};

TEST_F(ReplayScenarioTest, AReplayReachesTheRecordedStateAndOtherInputDoesNot) {
    const std::uint64_t recorded = Record();
    platform::InputRecording recording;
    ASSERT_EQ(platform::InputRecording::Read(file, recording), "");
    ASSERT_EQ(recording.frames.size(), frames);
    EXPECT_EQ(Replay(recording.frames), recorded);

    // The digest sees the play: the same run without its sideways drag ends elsewhere.
    std::vector<platform::InputFrame> other = recording.frames;
    for (auto& f : other) f.pointerDelta.x = 0;
    EXPECT_NE(Replay(other), recorded);
}

}  // namespace
}  // namespace scenario
