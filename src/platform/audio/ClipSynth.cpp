#include "platform/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

namespace platform {
namespace {

constexpr double kTwoPi = 6.283185307179586;

int SamplesFor(const double seconds) {
    return static_cast<int>(std::lround(seconds * ClipSynth::kSampleRate));
}

// A note: attack ramp, exponential decay, and a short raised-cosine release that lands on exact zero.
struct Note {
    double start = 0;     // seconds into the clip
    double length = 0.2;  // seconds, release included
    double frequency = 440;
    double glideTo = 0;  // end frequency of a pitch glide; 0 keeps the pitch
    double gain = 0.5;
    double decay = 8;     // 1/s of the exponential fall
    double overtone = 0;  // share of the second harmonic
};

// A note's loudness, sample by sample: the exponential fall as a running product, shaped at both ends by
// raised-cosine ramps that start from and land on exact zero. (The music has seconds of notes: one
// multiply a sample keeps the start-up short.)
class Envelope {
  public:
    Envelope(const double length, const double decay)
        : length_(length), step_(std::exp(-decay / ClipSynth::kSampleRate)) {}
    double Next(const double t) {  // the sample at t seconds into the note; called once per sample, in order
        double e = fall_;
        fall_ *= step_;
        if (t < kAttack) e *= 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * t / kAttack);
        const double left = length_ - t;
        if (left < kRelease) e *= 0.5 - 0.5 * std::cos(kTwoPi * 0.5 * left / kRelease);
        return e;
    }

  private:
    static constexpr double kAttack = 0.004;
    static constexpr double kRelease = 0.012;
    double length_;
    double step_;
    double fall_ = 1;
};

// sin(w), sin(2w), sin(3w), ...: a turn by w each step (two multiplies, no sine); in doubles it stays
// far below a 16-bit sample's step over any note's length.
class Sine {
  public:
    explicit Sine(const double w) : twiceCos_(2 * std::cos(w)), current_(std::sin(w)) {}
    double Next() {
        const double value = current_;
        const double next = twiceCos_ * current_ - previous_;
        previous_ = current_;
        current_ = next;
        return value;
    }

  private:
    double twiceCos_;
    double previous_ = 0;
    double current_;
};

// Into a clip, which grows to hold the note.
void AddNote(std::vector<float>& out, const Note& note) {
    const int first = SamplesFor(note.start);
    const int count = SamplesFor(note.length);
    if (static_cast<int>(out.size()) < first + count)
        out.resize(static_cast<std::size_t>(first + count), 0.0f);
    const double step = kTwoPi * note.frequency / ClipSynth::kSampleRate;
    Sine fundamental(step), second(2 * step);  // for a steady pitch
    Envelope envelope(note.length, note.decay);
    double phase = 0;  // for a glide
    const double gain = note.gain / (1 + note.overtone);
    for (int i = 0; i < count; ++i) {
        const double t = i * (1.0 / ClipSynth::kSampleRate);
        double tone = 0;
        if (note.glideTo > 0) {
            phase += step * std::pow(note.glideTo / note.frequency, t / note.length);
            tone = std::sin(phase) + note.overtone * std::sin(2 * phase);
        } else {
            tone = fundamental.Next() + note.overtone * second.Next();
        }
        out[static_cast<std::size_t>(first + i)] += static_cast<float>(gain * envelope.Next(t) * tone);
    }
}

// Into a loop of fixed length, where a tail that passes the end comes round to the start, so the loop has
// no seam. A tune repeats its notes: each different one is made once and mixed in at every start.
void AddLoopedNotes(std::vector<float>& loop, const std::vector<Note>& notes) {
    std::map<std::tuple<double, double, double, double, double>, std::vector<float>> made;
    for (const Note& note : notes) {
        auto [it, fresh] =
            made.try_emplace({note.length, note.frequency, note.gain, note.decay, note.overtone});
        if (fresh)
            AddNote(it->second, {.length = note.length,
                                 .frequency = note.frequency,
                                 .gain = note.gain,
                                 .decay = note.decay,
                                 .overtone = note.overtone});
        std::size_t at = static_cast<std::size_t>(SamplesFor(note.start)) % loop.size();
        for (const float sample : it->second) {
            loop[at] += sample;
            if (++at == loop.size()) at = 0;
        }
    }
}

// Low-passed noise under the same envelope: the body of a thump without the hiss.
void AddNoise(std::vector<float>& out, const double length, const double gain, const double decay) {
    const int count = SamplesFor(length);
    if (static_cast<int>(out.size()) < count) out.resize(static_cast<std::size_t>(count), 0.0f);
    std::uint32_t seed = 0x9e3779b9u;  // fixed: every run makes the same clip
    double low = 0;
    Envelope envelope(length, decay);
    for (int i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
        low += 0.08 * (white - low);
        const double t = static_cast<double>(i) / ClipSynth::kSampleRate;
        out[static_cast<std::size_t>(i)] += static_cast<float>(gain * 3 * low * envelope.Next(t));
    }
}

double Frequency(const int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

AudioClip Named(const char* name, std::vector<float> samples) {
    for (float& s : samples) s = std::clamp(s, -0.9f, 0.9f);
    return {name, ClipSynth::kSampleRate, std::move(samples)};
}

}  // namespace

const std::vector<std::shared_ptr<const AudioClip>>& ClipSynth::GameClips() {
    static const std::vector<std::shared_ptr<const AudioClip>> clips = [] {
        std::vector<std::shared_ptr<const AudioClip>> made;
        for (AudioClip& clip :
             std::vector<AudioClip>{Pop(), Coins(), Crash(), LevelUp(), Corner(), Park(), Music()})
            made.push_back(std::make_shared<const AudioClip>(std::move(clip)));
        return made;
    }();
    return clips;
}

AudioClip ClipSynth::Pop() {
    std::vector<float> s;
    AddNote(s,
            {.length = 0.07, .frequency = 880, .glideTo = 520, .gain = 0.35, .decay = 40, .overtone = 0.2});
    return Named("pop", std::move(s));
}

AudioClip ClipSynth::Coins() {
    std::vector<float> s;
    AddNote(s, {.length = 0.09, .frequency = 987.77, .gain = 0.3, .decay = 12, .overtone = 0.3});
    AddNote(
        s, {.start = 0.075, .length = 0.35, .frequency = 1318.51, .gain = 0.32, .decay = 9, .overtone = 0.3});
    return Named("CoinsSound", std::move(s));
}

AudioClip ClipSynth::Crash() {
    std::vector<float> s;
    AddNote(s, {.length = 0.3, .frequency = 140, .glideTo = 55, .gain = 0.55, .decay = 10});
    AddNoise(s, 0.25, 0.3, 14);
    return Named("crashSound", std::move(s));
}

AudioClip ClipSynth::LevelUp() {
    std::vector<float> s;
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        AddNote(s, {.start = 0.09 * i,
                    .length = i == 3 ? 0.45 : 0.16,
                    .frequency = notes[i],
                    .gain = 0.28,
                    .decay = i == 3 ? 5.0 : 10.0,
                    .overtone = 0.25});
    return Named("levelUpSound", std::move(s));
}

AudioClip ClipSynth::Corner() {
    std::vector<float> s;
    AddNote(s, {.length = 0.05, .frequency = 660, .gain = 0.25, .decay = 45, .overtone = 0.15});
    return Named("cornerSound", std::move(s));
}

AudioClip ClipSynth::Park() {
    std::vector<float> s;
    AddNote(s, {.length = 0.4, .frequency = 440, .gain = 0.3, .decay = 7, .overtone = 0.2});
    AddNote(s, {.start = 0.02, .length = 0.38, .frequency = 659.25, .gain = 0.22, .decay = 8});
    return Named("parkSound", std::move(s));
}

// Eight bars at 128 beats a minute (15 s): a plucked bass on the first and third beats, a soft arpeggio
// in eighths over each bar's chord and a tune on top, C G Am F | C G F G, the last bar leading back to
// the first. Kept well under the effects: the loudest moment is about a third of full scale.
AudioClip ClipSynth::Music() {
    constexpr double kBeat = 60.0 / 128.0;
    constexpr int kBars = 8;
    struct Chord {
        int root;  // MIDI note of the bass
        bool minor;
    };
    constexpr Chord kChords[kBars] = {{48, false}, {43, false}, {45, true},  {41, false},
                                      {48, false}, {43, false}, {41, false}, {43, false}};
    struct TuneNote {
        int bar;
        double beat, beats;
        int note;
    };
    constexpr TuneNote kTune[] = {{0, 0, 1, 76}, {0, 1, 1, 79}, {0, 2, 2, 76}, {1, 0, 1, 74}, {1, 1, 1, 71},
                                  {1, 2, 2, 74}, {2, 0, 1, 72}, {2, 1, 1, 76}, {2, 2, 1, 81}, {2, 3, 1, 79},
                                  {3, 0, 2, 77}, {3, 2, 1, 76}, {3, 3, 1, 74}, {4, 0, 1, 76}, {4, 1, 1, 79},
                                  {4, 2, 2, 84}, {5, 0, 1, 83}, {5, 1, 1, 79}, {5, 2, 2, 74}, {6, 0, 1, 72},
                                  {6, 1, 1, 74}, {6, 2, 1, 77}, {6, 3, 1, 76}, {7, 0, 2, 74}, {7, 2, 1, 71},
                                  {7, 3, 1, 67}};
    constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 0, 2};  // chord steps: root, third, fifth, octave

    std::vector<Note> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord chord = kChords[bar];
        const double start = bar * 4 * kBeat;
        for (const double beat : {0.0, 2.0})
            notes.push_back({.start = start + beat * kBeat,
                             .length = 1.6 * kBeat,
                             .frequency = Frequency(chord.root),
                             .gain = 0.16,
                             .decay = 4,
                             .overtone = 0.5});
        const int steps[4] = {0, chord.minor ? 3 : 4, 7, 12};
        for (int eighth = 0; eighth < 8; ++eighth)
            notes.push_back({.start = start + eighth * kBeat / 2,
                             .length = 0.22,
                             .frequency = Frequency(chord.root + 24 + steps[kArpeggio[eighth]]),
                             .gain = 0.05,
                             .decay = 14,
                             .overtone = 0.2});
    }
    for (const TuneNote& n : kTune)
        notes.push_back({.start = (n.bar * 4 + n.beat) * kBeat,
                         .length = n.beats * kBeat,
                         .frequency = Frequency(n.note),
                         .gain = 0.09,
                         .decay = 3,
                         .overtone = 0.15});
    std::vector<float> s(static_cast<std::size_t>(SamplesFor(kBars * 4 * kBeat)), 0.0f);
    AddLoopedNotes(s, notes);
    return Named("music", std::move(s));
}

}  // namespace platform
