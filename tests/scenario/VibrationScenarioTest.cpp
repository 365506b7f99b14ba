#include <gtest/gtest.h>

#include "core/audio/AudioSettings.h"
#include "platform/haptics/Vibration.h"
#include "scenario/LevelScene.h"

namespace scenario {
namespace {

using platform::Vec3;

// The player cuts off the board's right strip, where the rival stands: a capture, then the rival's death
// at its next ground check. What a phone feels of it, with the sound effects on or muted.
class VibrationScenarioTest : public LevelScene {
  protected:
    struct Felt {
        int afterCapture = 0, afterDeath = 0, lastMilliseconds = 0;
    };

    Felt CutTheRivalsGround() {
        const platform::Vibration& vibration = engine.Get<platform::Vibration>();
        rival->transform().SetPosition({8, 0, 10});
        player->Active(true);
        Felt felt;
        EXPECT_TRUE(RunUntil([&] { return At(*player).x >= 5.5f; }));
        EXPECT_EQ(vibration.Count(), 0);  // walking the outline is not felt
        Steer(Vec3::Forward());
        EXPECT_TRUE(RunUntil([&] { return Tracker(*player).PlayerState() == PlayerState::EnterEdge; }));
        felt.afterCapture = vibration.Count();
        if (felt.afterCapture > 0) felt.lastMilliseconds = vibration.LastMilliseconds();
        EXPECT_TRUE(RunUntil([&] { return !rival->gameObject().ActiveSelf(); }, 60));
        felt.afterDeath = vibration.Count();
        if (felt.afterDeath > felt.afterCapture) felt.lastMilliseconds = vibration.LastMilliseconds();
        return felt;
    }
};

TEST_F(VibrationScenarioTest, ThePlayersCaptureAndADeathAreFelt) {
    const Felt felt = CutTheRivalsGround();
    EXPECT_EQ(felt.afterCapture, 1);  // the player's capture; the rival's would not be
    EXPECT_EQ(felt.afterDeath, 2);
    EXPECT_EQ(felt.lastMilliseconds, Character::kDeathVibrationMs);
    EXPECT_EQ(game->WinCalls(), 1);
}

TEST_F(VibrationScenarioTest, TheSoundToggleMutesTheVibrationsToo) {
    KilnCore::Audio::AudioSettings::SetMuted(engine, platform::AudioChannel::Sound, true);
    EXPECT_EQ(CutTheRivalsGround().afterDeath, 0);
    EXPECT_EQ(game->WinCalls(), 1);  // the same game, only not felt
}

// A muted music channel leaves the vibrations alone; a saved sound mute holds from the run's start.
TEST_F(VibrationScenarioTest, OnlyTheSoundEffectsToggleCountsAndItIsRestored) {
    KilnCore::Audio::AudioSettings::SetMuted(engine, platform::AudioChannel::Music, true);
    EXPECT_FALSE(engine.Get<platform::Vibration>().IsMuted());
    KilnCore::Audio::AudioSettings::SetMuted(engine, platform::AudioChannel::Sound, true);
    engine.Get<platform::Vibration>().SetMuted(false);  // as a fresh run starts
    KilnCore::Audio::AudioSettings::Restore(engine);
    EXPECT_TRUE(engine.Get<platform::Vibration>().IsMuted());
}

}  // namespace
}  // namespace scenario
