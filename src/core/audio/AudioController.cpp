/*
 * Turns play, stop and restart requests for sound types into timed routines on audio sources.
 * Awake builds the table from type to track, so the tracks must be in place by then; requests
 * before it are dropped. AddJob ends conflicting jobs, starts RunAudioJob and keeps its handle
 * under the type, and the routine removes that entry when it finishes. The codecs at the end
 * decode the track records of a scene.
 */
#include "core/audio/AudioController.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/time/Time.h"

namespace KilnCore::Audio {

platform::Ref<AudioController> AudioController::instance;

namespace {

std::string Name(const AudioType type) {
    return std::string(platform::EnumToName(type));
}

}  // namespace

void AudioController::Awake() {
    if (!platform::ClaimGameSingleton(instance, *this)) return;  // another is live: stay inert
    Configure();
}

void AudioController::OnDisable() {
    Dispose();
}

void AudioController::Configure() {
    m_Configured = true;
    m_AudioTable.clear();
    m_JobTable.clear();
    GenerateAudioTable();
}

// JobCount goes on counting the stopped jobs until a later request for the type clears its entry.
void AudioController::Dispose() {
    for (const auto& [type, job] : m_JobTable) StopRoutine(job);  // the entries stay
}

void AudioController::GenerateAudioTable() {
    // The first track to list a type keeps it: with CoinsSound in tracks 0 and 1, the table holds
    // 0. An index is stored because pointers into the vector would dangle if it grew.
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        for (const AudioObject& object : tracks[t].audio) {
            if (m_AudioTable.contains(object.type)) {
                LogWarning("You are trying to register audio [" + Name(object.type) +
                           "] that has already been registered.");
                continue;
            }
            m_AudioTable.emplace(object.type, t);
            Log("Registering audio [" + Name(object.type) + "]");
        }
    }
}

void AudioController::PlayAudio(const AudioType _type, const bool _fade, const float _delay) {
    AddJob(AudioJob(AudioAction::START, _type, _fade, _delay));
}

void AudioController::StopAudio(const AudioType _type, const bool _fade, const float _delay) {
    AddJob(AudioJob(AudioAction::STOP, _type, _fade, _delay));
}

void AudioController::RestartAudio(const AudioType _type, const bool _fade, const float _delay) {
    AddJob(AudioJob(AudioAction::RESTART, _type, _fade, _delay));
}

void AudioController::AddJob(const AudioJob& _job) {
    if (!m_Configured) return;
    // Must come before the new entry is stored: afterwards it would find that entry under its own
    // type and stop the job just started.
    RemoveConflictingJobs(_job.type);
    // Its first step is the delay wait, so the job cannot end (and leave the table) inside this call.
    m_JobTable[_job.type] = StartRoutine(RunAudioJob(_job));
    Log("Starting job on [" + Name(_job.type) +
        "] with operation: " + std::string(platform::EnumToName(_job.action)));
}

// Ends the job of the same type, then one on the same source. If CoinsSound and crashSound share a
// track, playing crashSound ends a running CoinsSound job. Sources are compared, so two tracks
// naming one source conflict as well.
void AudioController::RemoveConflictingJobs(const AudioType _type) {
    if (m_JobTable.contains(_type)) RemoveJob(_type);
    AudioType conflict = AudioType::None;
    for (const auto& [type, job] : m_JobTable) {
        const AudioTrack* inUse = GetAudioTrack(type, "Get Audio Track In Use");
        const AudioTrack* needed = GetAudioTrack(_type, "Get Audio Track Needed");
        if (inUse && needed && inUse->source.Get() == needed->source.Get()) conflict = type;
    }
    // Waits until the loop is over, since erasing the entry the loop stands on would invalidate
    // its iterator.
    if (conflict != AudioType::None) RemoveJob(conflict);
}

void AudioController::RemoveJob(const AudioType _type) {
    const auto job = m_JobTable.find(_type);
    if (job == m_JobTable.end()) {
        Log("Trying to stop a job [" + Name(_type) + "] that is not running.");
        return;
    }
    StopRoutine(job->second);
    m_JobTable.erase(job);
}

void AudioController::ActOn(platform::AudioSource& source, const AudioJob& job) {
    switch (job.action) {
        case AudioAction::START:
            source.Play();
            break;
        case AudioAction::RESTART:
            source.Stop();
            source.Play();
            break;
        case AudioAction::STOP:
            // A fading stop leaves the source playing, as the fade has to be heard; RunAudioJob
            // stops it afterwards.
            if (!job.fade) source.Stop();
            break;
    }
}

// Takes the job by value so that the coroutine frame owns a copy: the one made in PlayAudio is
// gone when the delay ends.
platform::Routine AudioController::RunAudioJob(const AudioJob _job) {
    co_await platform::WaitSeconds{_job.delay};  // a wait even for 0

    if (const AudioTrack* track = GetAudioTrack(_job.type); track && track->source) {
        // The fade keeps its own reference and tests it after each frame wait, because the source
        // may be destroyed in between.
        const platform::Ref<platform::AudioSource> source = track->source;
        platform::AudioSource& playing = *track->source.Get();
        playing.clip = GetAudioClipFromAudioTrack(_job.type, *track);
        ActOn(playing, _job);
        if (_job.fade) {
            // A fading STOP runs from 1 to 0, the other actions from 0 to 1. At timer 0.25 a STOP
            // writes 1 + (0 - 1) * 0.25 = 0.75.
            const float initial = _job.action == AudioAction::STOP ? 1.0f : 0.0f;
            const float target = initial == 0.0f ? 1.0f : 0.0f;
            float timer = 0.0f;
            // Only times below the length are written: the last volume is near the target, not on it.
            while (timer < kFadeSeconds && source) {
                // With frames of 0.3 s the timer reads 0, 0.3, 0.6 and 0.9, then ends the loop at
                // 1.2, so a START stays at 0.9.
                source->volume = initial + (target - initial) * std::clamp(timer / kFadeSeconds, 0.0f, 1.0f);
                timer += time().DeltaTime();
                co_await platform::NextFrame{};
            }
            if (_job.action == AudioAction::STOP && source) source->Stop();
        }
    }
    // Also reached when no track was found, so such a job does not linger. A replaced job was
    // stopped earlier and cannot erase its successor's entry here.
    m_JobTable.erase(_job.type);
    Log("Job count: " + std::to_string(m_JobTable.size()));
}

const AudioController::AudioTrack* AudioController::GetAudioTrack(const AudioType _type,
                                                                  const std::string& _job) const {
    const auto entry = m_AudioTable.find(_type);
    // `tracks` is public and may have shrunk since the table was built, hence the check of the
    // index against the present size.
    if (entry == m_AudioTable.end() || entry->second >= tracks.size()) {
        LogWarning("You are trying to <color=#fff>" + _job + "</color> for [" + Name(_type) +
                   "] but no track was found supporting this audio type.");
        return nullptr;
    }
    return &tracks[entry->second];
}

std::string AudioController::GetAudioClipFromAudioTrack(const AudioType _type, const AudioTrack& _track) {
    const auto object = std::find_if(_track.audio.begin(), _track.audio.end(),
                                     [&](const AudioObject& o) { return o.type == _type; });
    return object == _track.audio.end() ? std::string() : object->clip;
}

void AudioController::Log(const std::string& text) const {
    if (debug) platform::Log::Line("[Audio Controller]: " + text);
}

void AudioController::LogWarning(const std::string& text) const {
    if (debug) platform::Log::Warning("[Audio Controller]: " + text);
}

}  // namespace KilnCore::Audio

namespace platform {

// The track records of a scene: {"source": "Audio/Music", "audio": [{"type": "CoinsSound", "clip": "..."}]}.
namespace {

// Makes a misspelt field an error instead of letting it quietly take its default. Stops at the
// first unknown key and reports it at that member.
bool OnlyKeys(const DataNode& node, DecodeContext& context,
              const std::initializer_list<std::string_view> keys, const char* what) {
    if (!node.IsObject()) {
        context.Fail(node, std::string("expected ") + what);
        return false;
    }
    for (const std::string& key : node.Keys()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            context.Fail(*node.Member(key), std::string("not a field of ") + what);
            return false;
        }
    }
    return true;
}

// A member's decoder, or its default when the member is absent.
template <class V>
Decoder<V> MemberOr(const DataNode& node, const char* key, DecodeContext& context, V fallback) {
    // The fallback covers absence only: the result for a present member is passed on as it is, and
    // callers test it for empty.
    const std::optional<DataNode> member = node.Member(key);
    return member ? FieldCodec<V>::Decode(*member, context) : ConstantDecoder(std::move(fallback));
}

}  // namespace

// Decode checks the record and returns a function that builds the value once a Resolver is at
// hand; an empty function means failure. {"clip": "coin"} gives type None and clip "coin".
template <>
struct FieldCodec<KilnCore::Audio::AudioController::AudioObject> {
    using Object = KilnCore::Audio::AudioController::AudioObject;
    static std::string Name() { return "audio object"; }
    static Decoder<Object> Decode(const DataNode& node, DecodeContext& context) {
        if (!OnlyKeys(node, context, {"type", "clip"}, "an audio object {\"type\", \"clip\"}")) return {};
        auto type = MemberOr(node, "type", context, KilnCore::Audio::AudioType::None);
        auto clip = MemberOr(node, "clip", context, std::string());
        if (!type || !clip) return {};
        return [type, clip](const Resolver& r) { return Object{type(r), clip(r)}; };
    }
};

template <>
struct FieldCodec<KilnCore::Audio::AudioController::AudioTrack> {
    using Track = KilnCore::Audio::AudioController::AudioTrack;
    using Object = KilnCore::Audio::AudioController::AudioObject;
    static std::string Name() { return "audio track"; }
    static Decoder<Track> Decode(const DataNode& node, DecodeContext& context) {
        if (!OnlyKeys(node, context, {"source", "audio"}, "an audio track {\"source\", \"audio\"}"))
            return {};
        // A record without a source still decodes, to an empty reference, and RunAudioJob then
        // plays nothing for it.
        auto source = MemberOr(node, "source", context, Ref<AudioSource>());
        auto audio = MemberOr(node, "audio", context, std::vector<Object>());
        if (!source || !audio) return {};
        return [source, audio](const Resolver& r) { return Track{source(r), audio(r)}; };
    }
};

}  // namespace platform

BOARDCUT_REGISTER_COMPONENT(KilnCore::Audio::AudioController, "AudioController") {
    type.Field("debug", &KilnCore::Audio::AudioController::debug)
        .Field("tracks", &KilnCore::Audio::AudioController::tracks);
}
