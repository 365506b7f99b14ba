/*
 * Plays clips on the sound card through SDL2_mixer, with a voice id being the mixer's channel
 * number. Open starts SDL audio and the mixer before a device object exists, and the destructor
 * takes them down in reverse. Each clip is converted to the card format on its first play and kept
 * in chunks_ for later ones.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// A browser keeps a page silent until the player first touches, clicks or types on it: each such gesture
// resumes the audio context that SDL made, until one has.
EM_JS(void, boardcut_unlock_audio_on_first_gesture, (), {
    var kinds = [ 'touchend', 'pointerup', 'mousedown', 'keydown' ];
    var resume = function() {
        // Looked up at each gesture, since the context may not exist yet; the listeners then stay
        // for the next one.
        var context = Module['SDL2'] && Module['SDL2'].audioContext;
        if (!context) return;
        var done = function() {
            // Resuming may not have taken effect, so the listeners go only once the context really
            // runs.
            if (context.state !== 'running') return;
            kinds.forEach(function(kind) { document.removeEventListener(kind, resume, true); });
        };
        if (context.state === 'suspended') context.resume().then(done);
        else done();
    };
    kinds.forEach(function(kind) { document.addEventListener(kind, resume, true); });
});
#endif

namespace platform {
namespace {

void UnlockOnFirstGesture() {
#ifdef __EMSCRIPTEN__
    boardcut_unlock_audio_on_first_gesture();
#endif
}

// SDL2_mixer counts volume in whole steps up to 128, so 0.5 becomes 64; values outside 0..1 are
// clamped first.
int MixVolume(const float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // No allowed changes: SDL converts to the card, and the clips can be written in this one format.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // The message is read before the subsystem opened above is closed again, so a failed Open
        // leaves nothing running.
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    UnlockOnFirstGesture();
    return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice());
}

MixerAudioDevice::~MixerAudioDevice() {
    // Channels are halted first because they read from the chunks freed next.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by the clip's address, so a clip must stay alive and in place while the
// device may play it.
Mix_Chunk* MixerAudioDevice::ChunkOf(const AudioClip& clip) {
    if (const auto it = chunks_.find(&clip); it != chunks_.end()) return it->second.chunk;
    Converted converted;
    // Each mono sample becomes a left and right pair of 16 bits, 4 bytes in all: one second at
    // 44100 takes 176400 bytes. A sample of 0.5 is stored as 16384 on both sides.
    converted.bytes.resize(clip.samples.size() * 2 * sizeof(std::int16_t));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const auto s =
            static_cast<std::int16_t>(std::lround(std::clamp(clip.samples[i], -1.0f, 1.0f) * 32767.0f));
        const std::int16_t frame[2] = {s, s};
        std::memcpy(converted.bytes.data() + i * sizeof(frame), frame, sizeof(frame));
    }
    // The chunk points at these bytes without copying them, so they are stored beside it until it
    // is freed.
    converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
    Mix_Chunk* const chunk = converted.chunk;
    chunks_.emplace(&clip, std::move(converted));  // the vector's buffer moves with it, unchanged
    return chunk;
}

int MixerAudioDevice::Play(const AudioClip& clip, const float volume, const bool loop) {
    Mix_Chunk* const chunk = ChunkOf(clip);
    if (!chunk) return -1;
    // The first -1 asks for any free channel, and the call gives -1 when there is none. The loop
    // count is of repeats: -1 for endless, 0 for a single pass.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

void MixerAudioDevice::SetVolume(const int voice, const float volume) {
    if (voice >= 0 && voice < kChannels) Mix_Volume(voice, MixVolume(volume));
}

// The range check matters for -1, which SDL2_mixer takes to mean all channels: without it,
// stopping a missing voice would silence everything.
void MixerAudioDevice::Stop(const int voice) {
    if (voice >= 0 && voice < kChannels) Mix_HaltChannel(voice);
}

bool MixerAudioDevice::IsPlaying(const int voice) const {
    return voice >= 0 && voice < kChannels && Mix_Playing(voice) != 0;
}

}  // namespace platform
