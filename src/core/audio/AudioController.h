#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/audio/AudioType.h"
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Audio {

// Plays, stops and restarts sounds by type instead of by clip and source. Each track is one audio source
// with the sound types it may play; a type belongs to the first track that lists it. Every request is a
// job (a routine on the controller) that waits its delay, sets the track's clip, starts or stops the
// source and may fade the volume over one second. A new job replaces a running job of its type and the
// running job on its source, so a source serves one job at a time; a replaced job leaves the source as
// it was (a fade stops half-way). A game singleton: a second live controller stays inert.
class AudioController : public platform::Component {
public:
    enum class AudioAction : std::int32_t { START = 0, STOP = 1, RESTART = 2 };

    struct AudioObject {
        AudioType type = AudioType::None;
        std::string clip;  // clip name
    };

    struct AudioTrack {
        platform::Ref<platform::AudioSource> source;
        std::vector<AudioObject> audio;  // the sounds this source plays
    };

    struct AudioJob {
        AudioAction action = AudioAction::START;
        AudioType type = AudioType::None;
        bool fade = false;
        float delay = 0.0f;
        AudioJob(const AudioAction _action, const AudioType _type, const bool _fade, const float _delay)
            : action(_action), type(_type), fade(_fade), delay(_delay) {}
    };

    static platform::Ref<AudioController> instance;
    static constexpr float kFadeSeconds = 1.0f;

    bool debug = false;  // log lines and warnings only when set
    std::vector<AudioTrack> tracks;

    void Awake() override;      // Configure, unless another controller is live
    void OnDisable() override;  // Dispose

    void PlayAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);
    void StopAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);
    void RestartAudio(AudioType _type, bool _fade = false, float _delay = 0.0f);

    int JobCount() const { return static_cast<int>(m_JobTable.size()); }  // jobs in the table
    bool Inert() const { return !m_Configured; }

private:
    void Configure();
    void Dispose();
    void GenerateAudioTable();
    void AddJob(const AudioJob& _job);
    void RemoveJob(AudioType _type);
    void RemoveConflictingJobs(AudioType _type);
    platform::Routine RunAudioJob(AudioJob _job);
    const AudioTrack* GetAudioTrack(AudioType _type, const std::string& _job = "") const;  // none: a warning
    static std::string GetAudioClipFromAudioTrack(AudioType _type, const AudioTrack& _track);  // "" for none
    static void ActOn(platform::AudioSource& source, const AudioJob& job);  // the action's play or stop

    void Log(const std::string& text) const;
    void LogWarning(const std::string& text) const;

    bool m_Configured = false;
    std::map<AudioType, std::size_t> m_AudioTable;            // type → index in tracks
    std::map<AudioType, platform::RoutineHandle> m_JobTable;  // at most one running job per type
};

BOARDCUT_ENUM_NAMES(AudioController::AudioAction, {AudioController::AudioAction::START, "START"},
                    {AudioController::AudioAction::STOP, "STOP"},
                    {AudioController::AudioAction::RESTART, "RESTART"})

}  // namespace KilnCore::Audio
