/*
 * Opens the run: the first controller to start records the time, restores the audio settings, and
 * hands the scene loader a level to show behind the loading page. The level comes from
 * StartAtLevel when one was given, otherwise from the saved preferences after a range check.
 * Afterwards each frame refreshes the average frame rate until focus is lost.
 */
#include "core/session/SessionController.h"

#include "core/audio/AudioSettings.h"
#include "core/menu/PageType.h"
#include "core/scene/SceneController.h"
#include "match/GameController.h"
#include "match/Key.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Singleton.h"

namespace KilnCore::Session {

platform::Ref<SessionController> SessionController::instance;

Scene::SceneController* SessionController::scene() {
    if (!m_scene) m_scene = Scene::SceneController::instance;
    return m_scene.Get();
}

void SessionController::InitializeGame(GameController* _game) { m_Game = platform::Ref<GameController>(_game); }

void SessionController::Configure() {
    if (instance && instance.Get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    instance = platform::Ref<SessionController>(*this);
    StartSession();
    platform::ClaimPersistentSingleton(instance, *this);
}

void SessionController::StartSession() {
    m_SessionStartTime = EpochSeconds();
    Audio::AudioSettings::Restore(engine());  // the player's mutes hold from the first sound of the run
    Scene::SceneController* loader = scene();
    // Without a loader the start time and audio settings are already in place, but no level loads
    // and m_ReachLevel keeps its default of 1.
    if (!loader) return;
    const platform::Prefs& prefs = engine().Get<platform::Prefs>();
    m_ReachLevel = prefs.GetInt(Key::LevelUI, 1);
    // A level given through StartAtLevel skips the range check of SavedLevel.
    const int level = m_StartLevel > 0 ? m_StartLevel : SavedLevel(prefs.GetInt(Key::NextLevel, 1));
    loader->Load(level, Menu::PageType::Loading, false);
    platform::Log::Line("Loaded");
}

int SessionController::SavedLevel(const int _stored) const {
    // The store is outside input and may name a level this build no longer has; loading it would leave
    // the run on its loading page for good.
    const int scenes = engine().Get<platform::SceneManager>().SceneCount();
    // Index 0 is refused as well: with 6 scenes, 1 to 5 pass, while 0 and 6 both give 1.
    if (_stored >= 1 && _stored < scenes) return _stored;
    platform::Log::Warning("saved level " + std::to_string(_stored) + " is not a level of this build (1 to " +
                           std::to_string(scenes - 1) + "); starting at level 1");
    return 1;
}

std::int64_t SessionController::EpochSeconds() { return platform::Time::UtcNowMilliseconds() / 1000; }

void SessionController::Update() {
    if (m_IsPaused) return;
    const double gameTime = time().GameTimeExact();
    // An average over the whole run, not a recent rate: 600 frames in 10 seconds give 60. The test
    // also avoids dividing by zero.
    if (gameTime > 0.0)  // the first frames have no game time yet
        m_FPS = static_cast<float>(static_cast<double>(time().FrameCount()) / gameTime);
}

void SessionController::OnApplicationFocus(const bool _focus) {
    // Regaining focus changes nothing; UnPause clears the flag. Here the pause stops just the
    // frame rate update.
    if (!_focus) m_IsPaused = true;
}

BOARDCUT_REGISTER_COMPONENT(SessionController, "SessionController") {
    type.Method("UnPause", &SessionController::UnPause);
}

}  // namespace KilnCore::Session
