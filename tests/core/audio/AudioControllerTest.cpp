/*
 * Runs an AudioController against two headless audio sources and checks volume, clip and play
 * count frame by frame. A request enters a job at once, but the job acts on its source only as
 * frames run, after any delay, and leaves the count when it is done. A new request cancels a job
 * of the same type or on the same source, while jobs on other sources go on. The controller in use
 * is held in a static instance, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneAssets.h"
#include "platform/data/TestAssets.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneManager.h"

namespace KilnCore::Audio {
namespace {

// Eight frames make one second, so a delay of 0.5 s ends on the fourth frame. The exact sums are
// also what lets the tests compare volumes with EXPECT_EQ.
constexpr float kFrame = 0.125f;  // exact in binary: the fade's timer sums stay exact

// A controller with two tracks: "Effects" plays coins and crash, "Jingles" level-up and (again) coins.
class AudioControllerTest : public ::testing::Test {
protected:
    AudioControllerTest() : engine(Config()) {
        // Long clips: a headless source stops reading as playing once its clip has played through.
        for (const char* name : {"CoinsSound", "crashSound", "levelUpSound", "parkSound"})
            engine.Get<platform::AudioMixer>().AddClip(std::make_shared<const platform::AudioClip>(
                platform::AudioClip{name, 8000, std::vector<float>(80000, 0.0f)}));
    }
    // The instance is static and would outlast the fixture. It is cleared here, before the engine
    // member is destroyed, so that the next test's controller finds the place free and does not
    // stay inert.
    ~AudioControllerTest() override { AudioController::instance = {}; }

    static platform::EngineConfig Config() {
        platform::EngineConfig c;
        c.fixedDelta = kFrame;
        return c;
    }

    // The object stays inactive until debug and tracks are set, because the controller registers
    // its tracks on activation. CoinsSound is listed in both tracks with different clips, so a
    // test can tell from the clip which track won.
    AudioController& Build(const bool debug = false) {
        effects = &engine.CreateObject("Effects").AddComponent<platform::AudioSource>();
        jingles = &engine.CreateObject("Jingles").AddComponent<platform::AudioSource>();
        platform::SceneObject& o = engine.CreateObject("Audio");
        o.SetActive(false);
        AudioController& c = o.AddComponent<AudioController>();
        c.debug = debug;
        c.tracks = {
            {effects, {{AudioType::CoinsSound, "CoinsSound"}, {AudioType::crashSound, "crashSound"}}},
            {jingles, {{AudioType::levelUpSound, "levelUpSound"}, {AudioType::CoinsSound, "parkSound"}}}};
        o.SetActive(true);
        return c;
    }
    // Moves the engine on by the given number of frames and samples after each one, so the first
    // entry is the volume the first frame left.
    std::vector<float> VolumesOver(const platform::AudioSource& source, const int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            engine.RunFrames(1);
            out.push_back(source.volume);
        }
        return out;
    }

    platform::Engine engine;
    platform::AudioSource* effects = nullptr;
    platform::AudioSource* jingles = nullptr;
};

// One entry per frame of a one-second fade. The first frame writes the volume for time 0, the
// eighth the one for 0.875; on the ninth the timer reaches 1 and the fade ends without writing
// again, so the volume stays at 0.875. The falling fade mirrors this and stays at 0.125.
const std::vector<float> kFadeIn{0, 0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 0.875f, 0.875f};
const std::vector<float> kFadeOut{1, 0.875f, 0.75f, 0.625f, 0.5f, 0.375f, 0.25f, 0.125f, 0.125f, 0.125f};

TEST_F(AudioControllerTest, RegistersEachTypeOnceAndLogsOnlyWithDebug) {
    {
        // The capture must exist before Build, since the registration messages are written while
        // the object is being activated.
        platform::LogCapture log;
        Build(true);
        EXPECT_EQ(log.Lines(),
                  (std::vector<std::string>{"[Audio Controller]: Registering audio [CoinsSound]",
                                            "[Audio Controller]: Registering audio [crashSound]",
                                            "[Audio Controller]: Registering audio [levelUpSound]"}));
        EXPECT_EQ(log.Warnings(),
                  std::vector<std::string>{"[Audio Controller]: You are trying to register audio "
                                           "[CoinsSound] that has already been registered."});
        log.Clear();
        AudioController::instance->PlayAudio(AudioType::CoinsSound);
        EXPECT_EQ(log.Lines(), std::vector<std::string>{
                                   "[Audio Controller]: Starting job on [CoinsSound] with operation: START"});
        // A plain play without delay needs a single frame: it sets the clip, starts the source and
        // takes its job off the count.
        engine.RunFrames(1);
        EXPECT_TRUE(log.Contains("[Audio Controller]: Job count: 0"));
        EXPECT_EQ(effects->clip, "CoinsSound");  // the first track keeps the type
        EXPECT_EQ(jingles->PlayCount(), 0);
    }
    AudioController::instance->debug = false;
    platform::LogCapture quiet;
    // No track lists None, so with debug on this request would warn.
    AudioController::instance->StopAudio(AudioType::None);
    engine.RunFrames(2);
    EXPECT_TRUE(quiet.Lines().empty());
    EXPECT_TRUE(quiet.Warnings().empty());
}

TEST_F(AudioControllerTest, AFadedPlayRisesToJustUnderFull) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::levelUpSound, true);
    const std::vector<float> volumes = VolumesOver(*jingles, 10);
    EXPECT_EQ(volumes, kFadeIn);
    EXPECT_EQ(jingles->clip, "levelUpSound");
    EXPECT_EQ(jingles->PlayCount(), 1);
    EXPECT_EQ(c.JobCount(), 0);
}

TEST_F(AudioControllerTest, AFadedStopJumpsToFullFallsAndStopsAtTheEnd) {
    AudioController& c = Build();
    jingles->clip = "levelUpSound";
    // A volume other than 1 shows that the falling fade starts from full and not from where the
    // source stood.
    jingles->volume = 0.2f;
    jingles->Play();
    c.StopAudio(AudioType::levelUpSound, true);
    const std::vector<float> volumes = VolumesOver(*jingles, 8);
    EXPECT_EQ(volumes, std::vector<float>(kFadeOut.begin(), kFadeOut.begin() + 8));
    EXPECT_TRUE(jingles->isPlaying());
    // The eighth frame wrote the last volume; the ninth finds the timer at 1 and stops the source.
    engine.RunFrames(1);
    EXPECT_FALSE(jingles->isPlaying());

    // Only a fade sets the volume: a plain play after the faded stop plays at what the fade left.
    c.PlayAudio(AudioType::levelUpSound);
    engine.RunFrames(1);
    EXPECT_TRUE(jingles->isPlaying());
    EXPECT_EQ(jingles->volume, 0.125f);
}

TEST_F(AudioControllerTest, APlainStopActsAtOnceAfterItsDelay) {
    AudioController& c = Build();
    effects->clip = "crashSound";
    effects->Play();
    c.StopAudio(AudioType::crashSound, false, 0.5f);
    // The 0.5 s delay is four frames long, so after three the source must still be playing.
    engine.RunFrames(3);
    EXPECT_TRUE(effects->isPlaying());
    engine.RunFrames(1);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(effects->volume, 1.0f);
}

TEST_F(AudioControllerTest, AJobOnTheSameSourceStopsAFadeWhereItIs) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::CoinsSound, true);
    // Four frames of the fade write 0, 0.125, 0.25 and 0.375.
    engine.RunFrames(4);
    EXPECT_EQ(effects->volume, 0.375f);
    // The running fade is cancelled by the request itself, not when its delay ends, so the count
    // is 1 at once. The old clip stays on the source until the fourth frame from here.
    c.PlayAudio(AudioType::crashSound, false, 0.5f);  // another type, same source
    EXPECT_EQ(c.JobCount(), 1);
    engine.RunFrames(3);
    EXPECT_EQ(effects->volume, 0.375f);  // frozen half-way
    EXPECT_EQ(effects->clip, "CoinsSound");
    engine.RunFrames(1);
    EXPECT_EQ(effects->clip, "crashSound");
    EXPECT_EQ(effects->PlayCount(), 2);
    EXPECT_EQ(effects->volume, 0.375f);
}

TEST_F(AudioControllerTest, JobsOnOtherSourcesRunSideBySide) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::CoinsSound, true);
    c.PlayAudio(AudioType::levelUpSound, true);
    EXPECT_EQ(c.JobCount(), 2);
    engine.RunFrames(3);
    EXPECT_EQ(effects->volume, 0.25f);
    EXPECT_EQ(jingles->volume, 0.25f);
}

TEST_F(AudioControllerTest, ASecondRequestOfATypeReplacesTheFirstBeforeItsDelayEnds) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::crashSound, false, 1.0f);
    engine.RunFrames(4);
    c.PlayAudio(AudioType::crashSound, false, 1.0f);
    // The first request would have played on the eighth frame overall. This makes eleven, and the
    // second request, made after four, is due on the twelfth.
    engine.RunFrames(7);
    EXPECT_EQ(effects->PlayCount(), 0);  // the first job would have played by now
    engine.RunFrames(1);
    EXPECT_EQ(effects->PlayCount(), 1);
    // Ten more frames give a leftover of the first job the time to show itself as a second play.
    engine.RunFrames(10);
    EXPECT_EQ(effects->PlayCount(), 1);
    c.RestartAudio(AudioType::crashSound);
    engine.RunFrames(1);
    EXPECT_EQ(effects->PlayCount(), 2);
    EXPECT_TRUE(effects->isPlaying());
}

TEST_F(AudioControllerTest, TimeScaleZeroHoldsDelaysAndFades) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::levelUpSound, true);
    c.PlayAudio(AudioType::crashSound, false, 0.25f);
    // The third frame writes 0.25 and then moves the timer on to 0.375. The first frame of the
    // pause writes that value, and later ones repeat it.
    engine.RunFrames(3);
    engine.time().SetTimeScale(0.0f);
    const std::vector<float> held = VolumesOver(*jingles, 20);  // timer 0.375, no longer moving
    EXPECT_EQ(held, std::vector<float>(20, 0.375f));
    EXPECT_EQ(effects->PlayCount(), 1);  // played at 0.25 s, before the pause
    // A job requested during the pause is entered, but its delay never runs down. The count of 2
    // is this job and the held fade; the crash job has already finished.
    c.PlayAudio(AudioType::CoinsSound, false, 0.5f);
    engine.RunFrames(20);
    EXPECT_EQ(effects->PlayCount(), 1);
    EXPECT_EQ(c.JobCount(), 2);
}

TEST_F(AudioControllerTest, ATypeNoTrackPlaysWarnsAndTouchesNothing) {
    platform::LogCapture log;
    AudioController& c = Build(true);
    c.PlayAudio(AudioType::levelUpSound, true);
    log.Clear();
    // In Build parkSound is only a clip name; no track lists it as a type. The first warning comes
    // with the request, the second when the job runs on the next frame.
    c.PlayAudio(AudioType::parkSound);
    EXPECT_TRUE(
        log.Contains("[Audio Controller]: You are trying to <color=#fff>Get Audio Track Needed</color> for "
                     "[parkSound] but no track was found supporting this audio type."));
    engine.RunFrames(1);
    EXPECT_TRUE(
        log.Contains("[Audio Controller]: You are trying to <color=#fff></color> for [parkSound] but no "
                     "track was found supporting this audio type."));
    EXPECT_EQ(c.JobCount(), 1);  // the level-up fade goes on
    EXPECT_EQ(effects->PlayCount(), 0);
    log.Clear();
    // CoinsSound has no job at this point, and stopping it must not log a complaint about that.
    c.StopAudio(AudioType::CoinsSound);
    EXPECT_FALSE(log.Contains("[Audio Controller]: Trying to stop a job [CoinsSound] that is not running."));
}

TEST_F(AudioControllerTest, DisablingStopsEveryJobAndKeepsTheEntries) {
    AudioController& c = Build();
    c.PlayAudio(AudioType::levelUpSound, true);
    c.PlayAudio(AudioType::crashSound, false, 2.0f);
    // Two frames bring the fade to 0.125 and leave the crash job waiting. Its 2 s delay is 16
    // frames, so it would have played within the 20 frames run while disabled.
    engine.RunFrames(2);
    c.SetEnabled(false);
    engine.RunFrames(20);
    EXPECT_EQ(jingles->volume, 0.125f);
    EXPECT_EQ(effects->PlayCount(), 0);
    EXPECT_EQ(c.JobCount(), 2);
    c.SetEnabled(true);
    c.PlayAudio(AudioType::crashSound);  // replaces the stopped entry
    engine.RunFrames(1);
    EXPECT_EQ(effects->PlayCount(), 1);
    // The new crash job has run and removed itself; the entry that remains is the stopped level-up
    // fade.
    EXPECT_EQ(c.JobCount(), 1);
}

TEST_F(AudioControllerTest, ASecondLiveControllerStaysInertAndIsNotDestroyed) {
    platform::LogCapture log;
    AudioController& first = Build(true);
    log.Clear();
    platform::SceneObject& o = engine.CreateObject("Audio 2");
    o.SetActive(false);
    AudioController& second = o.AddComponent<AudioController>();
    // With debug on, a registration or a started job would leave a line in the log, so the empty
    // log below shows that this controller did neither.
    second.debug = true;
    second.tracks = {{effects, {{AudioType::crashSound, "crashSound"}}}};
    o.SetActive(true);
    EXPECT_TRUE(second.Inert());
    EXPECT_FALSE(first.Inert());
    EXPECT_EQ(AudioController::instance.Get(), &first);
    second.PlayAudio(AudioType::crashSound);
    engine.RunFrames(2);
    second.SetEnabled(false);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(effects->PlayCount(), 0);
    EXPECT_FALSE(second.IsDestroyed());
}

TEST_F(AudioControllerTest, SceneFilesSetTheTracks) {
    const platform::LogCapture log;
    platform::testing::TestAssets assets;
    assets.Write("scenes/A.json", R"({"objects": [
      {"name": "Music", "components": [{"component": "AudioSource"}]},
      {"name": "Audio", "components": [{"component": "AudioController", "debug": true, "tracks": [
        {"source": "Music", "audio": [{"type": "CoinsSound", "clip": "CoinsSound"}, {"type": "parkSound"}]}]}]}]})");
    assets.Write("scenes/B.json",
                 R"({"objects": [{"name": "Audio", "components": [{"component": "AudioController",
        "tracks": [{"source": null, "audio": [{"type": "Coins"}]}]}]}]})");
    auto& scenes = engine.Get<platform::SceneManager>();
    ASSERT_EQ(scenes.OpenAssets(assets.Folder()), "");
    ASSERT_EQ(scenes.LoadSceneNow(0), "");
    AudioController* c = AudioController::instance.Get();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->tracks.size(), 1u);
    EXPECT_NE(c->tracks[0].source.Get(), nullptr);
    ASSERT_EQ(c->tracks[0].audio.size(), 2u);
    EXPECT_EQ(c->tracks[0].audio[1].type, AudioType::parkSound);
    EXPECT_EQ(c->tracks[0].audio[1].clip, "");
    // Scene B gives "Coins", which is not the name of an audio type. The error must carry the path
    // to that value inside the component's data.
    const std::string error = scenes.LoadSceneNow(1);
    EXPECT_NE(error.find("/tracks/0/audio/0/type"), std::string::npos) << error;
}

}  // namespace
}  // namespace KilnCore::Audio
