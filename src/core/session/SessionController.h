#pragma once

// core/: the app framework (menu pages, scene loading, audio jobs, the session, the score store).
// Includes platform/; the session also reads match/'s saved level and its controller.

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class GameController;

namespace KilnCore::Scene {
class SceneController;
}

namespace KilnCore::Session {

// Starts the run from the build's first scene: notes the start time, loads the saved level behind the
// loading page, survives every later load, and keeps the run's average frame rate until the app first
// loses focus. One per run; a later copy destroys its own object on start.
class SessionController : public platform::Component {
public:
    static platform::Ref<SessionController> instance;

    Scene::SceneController* scene();                               // the scene loader, fetched when unset
    std::int64_t sessionStartTime() const { return m_SessionStartTime; }  // Unix seconds, UTC
    float fps() const { return m_FPS; }                            // frames per second of game time since start
    std::int32_t reachLevel() const { return m_ReachLevel; }        // the shown level at the session's start

    void InitializeGame(GameController* _game);
    void StartAtLevel(int _buildIndex) { m_StartLevel = _buildIndex; }  // before the first frame: not the saved one
    void UnPause() { m_IsPaused = false; }

    void Start() override { Configure(); }
    void Update() override;
    void OnApplicationFocus(bool _focus) override;

private:
    void Configure();
    void StartSession();
    int SavedLevel(int _stored) const;  // the saved build index, or 1 when the build has no such level
    static std::int64_t EpochSeconds();

    platform::Ref<Scene::SceneController> m_scene;
    std::int64_t m_SessionStartTime = 0;
    bool m_IsPaused = false;
    platform::Ref<GameController> m_Game;
    std::int32_t m_ReachLevel = 1;
    float m_FPS = 0.0f;
    int m_StartLevel = 0;  // a level asked for on the command line; 0: the saved one
};

}  // namespace KilnCore::Session
