#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// The game's sounds, made in code at start-up: short tones and noise under smooth envelopes that start
// and end at silence (no clicks), kept below full scale so several can overlap without clipping.
class ClipSynth {
public:
    static constexpr int kSampleRate = 44100;

    // Every clip the game names, made once per run and shared by every mixer.
    static const std::vector<std::shared_ptr<const AudioClip>>& GameClips();
    // "pop": the board's row sweep (one per row, so short and soft); "CoinsSound": a two-note chime;
    // "crashSound": a muffled thump; "levelUpSound": a rising arpeggio; "cornerSound": a light tick;
    // "parkSound": a warm two-tone ding; "music": a quiet loop of 15 s that starts where it ends, played
    // over and over on the music channel.

private:
    static AudioClip Pop();
    static AudioClip Coins();
    static AudioClip Crash();
    static AudioClip LevelUp();
    static AudioClip Corner();
    static AudioClip Park();
    static AudioClip Music();
};

}  // namespace platform
