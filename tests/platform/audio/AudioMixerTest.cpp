/*
 * Checks the game's sounds from the samples up to the mixer. The clip tests measure the waveforms
 * for clicks, loudness and gaps. The mixer tests start and stop sources on a headless engine,
 * where clips run out by engine frames rather than by a sound card, so lengths are turned into
 * frame counts. The device tests go through SDL, and the muting test swaps in a recording device
 * to see which volume each voice is given.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

// Seconds per engine step; dividing a clip's length by it gives the number of frames the clip
// lasts.
constexpr float kFrame = 0.02f;

// Headless by default, so no sound card is opened; passing false makes the engine's mixer try for
// a real device.
EngineConfig Fixed(const bool headless = true) {
    EngineConfig c;
    c.headless = headless;
    c.fixedDelta = kFrame;
    return c;
}

TEST(ClipSynthTest, EveryNamedSoundIsShortSmoothAndStartsAndEndsInSilence) {
    const char* names[] = {"pop", "CoinsSound", "crashSound", "levelUpSound", "cornerSound", "parkSound"};
    Engine engine(Fixed());
    const AudioMixer& mixer = engine.Get<AudioMixer>();
    for (const char* name : names) {
        const AudioClip* clip = mixer.FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        ASSERT_GT(clip->samples.size(), 100u);
        EXPECT_GT(clip->Seconds(), 0.03) << name;
        EXPECT_LT(clip->Seconds(), 1.0) << name;
        EXPECT_LT(std::fabs(clip->samples.front()), 1e-3f) << name;  // no click at the start
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f) << name;   // nor at the end
        // The jump is the largest difference between neighbouring samples. A sudden step in the
        // wave is heard as a click, even when the peak is low.
        float peak = 0, jump = 0;
        for (std::size_t i = 0; i < clip->samples.size(); ++i) {
            peak = std::max(peak, std::fabs(clip->samples[i]));
            if (i > 0) jump = std::max(jump, std::fabs(clip->samples[i] - clip->samples[i - 1]));
        }
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 0.9f) << name;   // headroom for overlapping sounds
        EXPECT_LT(jump, 0.25f) << name;  // no step inside the clip either
    }
    EXPECT_EQ(mixer.FindClip("nothing"), nullptr);
}

// The music: long enough not to tire, sounding all through, and its end leads into its start without a
// step, so the loop has no seam to hear.
TEST(ClipSynthTest, TheMusicIsAQuietLoopWithoutASeamOrAGap) {
    Engine engine(Fixed());
    const AudioClip* music = engine.Get<AudioMixer>().FindClip("music");
    ASSERT_NE(music, nullptr);
    EXPECT_GT(music->Seconds(), 8.0);
    EXPECT_LT(music->Seconds(), 30.0);
    const std::vector<float>& s = music->samples;
    float peak = 0, jump = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        peak = std::max(peak, std::fabs(s[i]));
        // The first sample is compared with the last one, its neighbour when the clip loops.
        jump = std::max(jump, std::fabs(s[i] - s[i == 0 ? s.size() - 1 : i - 1]));  // the seam included
    }
    EXPECT_LE(peak, 0.5f);
    EXPECT_LT(jump, 0.1f);
    const std::size_t quarter = static_cast<std::size_t>(music->sampleRate / 4);
    // The loudness (root mean square) of each whole quarter second must pass 0.01, so one silent
    // stretch cannot hide in the average of the whole clip. A tail shorter than a quarter second
    // is not measured.
    for (std::size_t start = 0; start + quarter <= s.size(); start += quarter) {
        double energy = 0;
        for (std::size_t i = start; i < start + quarter; ++i) energy += double{s[i]} * s[i];
        EXPECT_GT(std::sqrt(energy / static_cast<double>(quarter)), 0.01) << "silent from " << start;
    }
}

TEST(AudioMixerTest, ALoopingSourcePlaysPastItsClipUntilStopped) {
    Engine engine(Fixed());
    AudioSource& source = engine.CreateObject("audio").AddComponent<AudioSource>();
    source.clip = "pop";
    source.loop = true;
    source.Play();
    const double length = engine.Get<AudioMixer>().FindClip("pop")->Seconds();
    // Ten clip lengths in frames: a clip of 0.1 s would give 10 * 0.1 / 0.02 = 50.
    engine.RunFrames(static_cast<std::uint64_t>(10 * length / kFrame));
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.PlayCount(), 1);  // the same voice, not a restart
    source.Stop();
    engine.RunFrames(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(engine.Get<AudioMixer>().PlayingCount(), 0);
}

TEST(AudioMixerTest, HeadlessSourcesPlayForTheirClipsLengthWithoutASoundCard) {
    Engine engine(Fixed());
    ASSERT_TRUE(engine.Get<AudioMixer>().Silent());
    AudioSource& source = engine.CreateObject("audio").AddComponent<AudioSource>();
    source.clip = "pop";
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    const double length = engine.Get<AudioMixer>().FindClip("pop")->Seconds();
    // The division rounds down to n whole frames. After n - 1 of them the clip still has some time
    // left, and two more make n + 1, which is past its end. The clip must last at least one frame
    // or the unsigned subtraction would wrap; the clip test above asks for more than 0.03 s.
    engine.RunFrames(static_cast<std::uint64_t>(length / kFrame) - 1);
    EXPECT_TRUE(source.isPlaying());
    engine.RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(engine.Get<AudioMixer>().PlayingCount(), 0);

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    source.SetEnabled(false);  // disabling stops it
    EXPECT_FALSE(source.isPlaying());
    // Counts each start, including the two that were cut short by Stop and by disabling.
    EXPECT_EQ(source.PlayCount(), 3);
}

TEST(AudioMixerTest, ASourceThatPlaysOnEnablePlaysEachTimeItsScreenComesOn) {
    Engine engine(Fixed());
    SceneObject& screen = engine.CreateObject("win screen");
    // Switched off before the sources are added, so that adding them does not count as coming on;
    // the play count must still be 0 three frames later.
    screen.SetActive(false);
    auto& coins = screen.AddComponent<AudioSource>();
    coins.clip = "CoinsSound";
    coins.playOnEnable = true;
    auto& quiet = screen.AddComponent<AudioSource>();
    quiet.clip = "pop";
    engine.RunFrames(3);
    EXPECT_EQ(coins.PlayCount(), 0);
    for (int shown = 1; shown <= 2; ++shown) {
        screen.SetActive(true);
        // No frame runs between SetActive and this check, so the source has to start within the
        // call itself. Switching the screen off stops it just as directly.
        EXPECT_TRUE(coins.isPlaying());
        EXPECT_EQ(coins.PlayCount(), shown);
        engine.RunFrames(2);
        screen.SetActive(false);
        EXPECT_FALSE(coins.isPlaying());
    }
    EXPECT_EQ(quiet.PlayCount(), 0);
}

TEST(AudioMixerTest, AnUnknownClipDoesNotPlayAndWarnsOnce) {
    Engine engine(Fixed());
    AudioSource& source = engine.CreateObject("audio").AddComponent<AudioSource>();
    source.clip = "missing";
    LogCapture log;
    source.Play();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Comparing the whole list checks the text and also that the second Play added no line.
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"[Audio]: no audio clip named \"missing\""});
}

TEST(AudioMixerTest, ADestroyedSourceFreesItsVoice) {
    Engine engine(Fixed());
    SceneObject& o = engine.CreateObject("audio");
    AudioSource& source = o.AddComponent<AudioSource>();
    source.clip = "levelUpSound";
    source.Play();
    EXPECT_EQ(engine.Get<AudioMixer>().PlayingCount(), 1);
    engine.Destroy(o);
    engine.RunFrames(2);
    EXPECT_EQ(engine.Get<AudioMixer>().PlayingCount(), 0);
}

// The sound card path, on SDL's dummy driver (the test environment sets SDL_AUDIODRIVER=dummy).
TEST(MixerAudioDeviceTest, PlaysStopsAndChangesVolumeOnSdlMixer) {
    std::string error;
    const std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open(error);
    // Open returns null and fills in the reason when no driver can be opened. That depends on the
    // machine, so the test is skipped rather than failed.
    if (!device) GTEST_SKIP() << "no SDL audio driver here: " << error;
    const AudioClip& clip = *ClipSynth::GameClips().front();
    const int voice = device->Play(clip, 0.5f, false);
    ASSERT_GE(voice, 0);
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetVolume(voice, 0.1f);
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    const int loop = device->Play(clip, 0.5f, true);
    ASSERT_GE(loop, 0);
    // The dummy driver plays in real time: three lengths of the clip later it still plays.
    std::this_thread::sleep_for(std::chrono::duration<double>(3 * clip.Seconds()));
    EXPECT_TRUE(device->IsPlaying(loop));
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
    // Voices are numbered from 0 to kChannels - 1; a number just outside either end reads as not
    // playing.
    EXPECT_FALSE(device->IsPlaying(-1));
    EXPECT_FALSE(device->IsPlaying(MixerAudioDevice::kChannels));
}

TEST(AudioMixerTest, AWindowWithoutAnAudioDeviceWarnsOnceAndPlaysOnSilently) {
    const char* const before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv call below may invalidate the pointer from getenv. The environment
    // belongs to the whole process, so the old value, or its absence, is put back for the tests
    // that run later.
    const std::string saved = before ? before : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        Engine engine(Fixed(false));
        EXPECT_TRUE(engine.Get<AudioMixer>().Silent());
        ASSERT_EQ(log.Warnings().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the message free.
        EXPECT_EQ(log.Warnings()[0].rfind("[Audio]: no audio device, the game plays on without sound", 0),
                  0u);
        AudioSource& source = engine.CreateObject("audio").AddComponent<AudioSource>();
        source.clip = "CoinsSound";
        source.Play();
        // Without a device the source still reads as playing, so game code that waits for a sound
        // behaves the same.
        EXPECT_TRUE(source.isPlaying());
    }
    if (before)
        ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        ::unsetenv("SDL_AUDIODRIVER");
}

// A device that hears every volume it is told, and plays each voice until stopped.
class VolumeRecorder : public AudioDevice {
public:
    // Keeps a reference to the caller's map, which must outlive this device. The mixer owns the
    // device, so the test declares the map before the mixer.
    explicit VolumeRecorder(std::map<int, float>& volumes) : volumes_(volumes) {}
    int Play(const AudioClip&, const float volume, bool) override {
        // Voices are numbered in the order they start, from 0, and a number is not used again. The
        // muting test relies on this to know which entry belongs to which source.
        volumes_[next_] = volume;
        return next_++;
    }
    void SetVolume(const int voice, const float volume) override { volumes_[voice] = volume; }
    void Stop(const int voice) override { volumes_.erase(voice); }
    // A voice plays for as long as it has an entry in the map, which Stop removes; clips do not
    // run out here.
    bool IsPlaying(const int voice) const override { return volumes_.contains(voice); }

private:
    std::map<int, float>& volumes_;
    int next_ = 0;
};

// Each channel mutes its own sources only: playing ones fall silent at once and come back at their
// volume, and a source started while muted plays (and reads as playing) at volume 0.
TEST(AudioMixerTest, MutingAChannelSilencesItsSourcesAndUnmutingRestoresThem) {
    Engine engine(Fixed());
    std::map<int, float> volumes;
    // A second mixer beside the engine's own, so the sources are started through its Play and not
    // through their own.
    AudioMixer mixer(engine, std::make_unique<VolumeRecorder>(volumes));
    AudioSource& effect = engine.CreateObject("effect").AddComponent<AudioSource>();
    effect.clip = "pop";
    effect.volume = 0.6f;
    AudioSource& music = engine.CreateObject("music").AddComponent<AudioSource>();
    music.clip = "levelUpSound";
    music.volume = 0.8f;
    music.channel = AudioChannel::Music;
    // The effect becomes voice 0 and the music voice 1. The effect's channel is left at its
    // default, which the checks below show to be Sound.
    ASSERT_TRUE(mixer.Play(effect));
    ASSERT_TRUE(mixer.Play(music));
    EXPECT_FALSE(mixer.IsMuted(AudioChannel::Sound));

    mixer.SetMuted(AudioChannel::Sound, true);
    EXPECT_TRUE(mixer.IsMuted(AudioChannel::Sound));
    EXPECT_FALSE(mixer.IsMuted(AudioChannel::Music));
    // The voice must still be there: at() throws if muting had stopped it instead of setting its
    // volume to 0.
    EXPECT_EQ(volumes.at(0), 0.0f);
    EXPECT_EQ(volumes.at(1), 0.8f);
    ASSERT_TRUE(mixer.Play(effect));  // a restart while muted
    EXPECT_EQ(volumes.at(2), 0.0f);
    // The restart took voice 2 in place of the effect's voice 0, so there is still one voice per
    // source.
    EXPECT_EQ(mixer.PlayingCount(), 2);

    mixer.SetMuted(AudioChannel::Music, true);
    EXPECT_EQ(volumes.at(1), 0.0f);
    mixer.SetMuted(AudioChannel::Sound, false);
    mixer.SetMuted(AudioChannel::Music, false);
    // This voice was started at 0, so the 0.6 has to come from the source and not from a volume
    // remembered when the channel was muted.
    EXPECT_EQ(volumes.at(2), 0.6f);
    EXPECT_EQ(volumes.at(1), 0.8f);
    EXPECT_EQ(effect.volume, 0.6f);  // the sources' own volumes are never touched
}

}  // namespace
}  // namespace platform
