#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/menu/PageType.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/TempDataFolder.h"
#include "scenario/GameRun.h"

namespace scenario {
namespace {

using KilnCore::Menu::PageType;

double Rms(const platform::AudioClip& clip) {
    double energy = 0;
    for (const float s : clip.samples) energy += double{s} * s;
    return clip.samples.empty() ? 0.0 : std::sqrt(energy / static_cast<double>(clip.samples.size()));
}

// How loud a source plays: its clip's level at the source's volume.
double Loudness(const platform::Engine& engine, const platform::AudioSource& source) {
    const platform::AudioClip* clip = engine.Get<platform::AudioMixer>().FindClip(source.clip);
    return clip ? Rms(*clip) * source.volume : 0.0;
}

class MusicScenarioTest : public ::testing::Test {
  protected:
    platform::AudioSource* Music() const {
        for (auto* source : run.engine.FindObjectsOfType<platform::AudioSource>())
            if (source->channel == platform::AudioChannel::Music) return source;
        return nullptr;
    }
    float MusicVolume() const { return run.engine.Get<platform::AudioMixer>().VolumeOf(*Music()); }

    platform::testing::TempDataFolder data;
    GameRun run;
};

// The game plays its own music from the start, under every effect of the level, and the settings' music
// item turns it off and on again.
TEST_F(MusicScenarioTest, TheMusicLoopsFromTheStartUnderTheEffectsAndTheMusicItemMutesIt) {
    ASSERT_TRUE(run.WaitForLevel());
    platform::AudioSource* music = Music();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->clip, "music");
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    int effects = 0;
    for (const auto* source : run.engine.FindObjectsOfType<platform::AudioSource>()) {
        if (source == music || source->clip.empty()) continue;
        ++effects;
        EXPECT_LT(Loudness(run.engine, *music), 0.5 * Loudness(run.engine, *source)) << source->clip;
    }
    EXPECT_GT(effects, 0);

    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Settings/Menu/Button"));
    run.engine.RunFrames(30);
    const float volume = MusicVolume();
    EXPECT_GT(volume, 0.0f);
    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Settings/Panel/Music Row"));
    EXPECT_EQ(MusicVolume(), 0.0f);
    EXPECT_TRUE(music->isPlaying());  // silent, not stopped: it comes back where it is
    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Settings/Panel/Music Row"));
    EXPECT_EQ(MusicVolume(), volume);
}

// One loop for the whole run: a level's end and the next level's load go on under the same music.
TEST_F(MusicScenarioTest, TheMusicGoesOnThroughALevelLoad) {
    ASSERT_TRUE(run.WaitForLevel());
    platform::AudioSource* music = Music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(run.Tap("Framework/Canvas/Menu/Play"));
    ASSERT_TRUE(run.Tap("Framework/Canvas/Play/Skip"));
    ASSERT_TRUE(run.RunUntil([&] { return run.PageOn(PageType::WiningPage); }, 400));
    ASSERT_TRUE(run.Tap("Framework/Canvas/Win/Panel/Continue"));
    ASSERT_TRUE(run.WaitForLevel());
    ASSERT_EQ(run.scenes().ActiveSceneIndex(), 2);
    EXPECT_EQ(Music(), music);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->PlayCount(), 1);
}

}  // namespace
}  // namespace scenario
