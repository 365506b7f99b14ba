/*
 * Carries a scene request from Load to its completion. Load stores the request in members and
 * starts a routine, which waits for the loading page and then asks the scene manager for the
 * scene. The manager's scene-loaded callback reads those members again, calls the delegate of a
 * load by type, and ends the load at once or, behind a loading page, after the hold. Awake has to
 * subscribe that callback first, since nothing else here completes a load.
 */
#include "core/scene/SceneController.h"


#include "core/menu/PageController.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Singleton.h"

namespace KilnCore::Scene {

using Menu::PageController;
using Menu::PageType;

platform::Ref<SceneController> SceneController::instance;

void SceneController::Awake() {
    if (!platform::ClaimPersistentSingleton(instance, *this)) return;  // a later copy: gone with its object
    Configure();
}

void SceneController::Configure() {
    const platform::Ref<SceneController> self(*this);
    // The callback holds a Ref and tests it on every call, so an event that arrives after this
    // object is gone does nothing. The returned id is kept because Dispose needs it to
    // unsubscribe.
    m_Subscription = engine().Get<platform::SceneManager>().AddSceneLoaded(
        [self](const std::string& scene, platform::LoadSceneMode) {
            if (SceneController* controller = self.Get()) controller->OnSceneLoaded(scene);
        });
}

void SceneController::Dispose() {
    // A later copy leaves Awake before it subscribes, so its OnDisable ends here and the first
    // controller's subscription stays.
    if (!m_Subscription) return;
    engine().Get<platform::SceneManager>().RemoveSceneLoaded(*m_Subscription);
    m_Subscription.reset();
}

PageController* SceneController::menu() {
    if (!m_Menu) m_Menu = PageController::instance;
    if (!m_Menu) LogWarning("You are trying to access the PageController, but no instance was found.");
    return m_Menu.Get();
}

void SceneController::Load(const int _index, const PageType _loadingPage, bool /*_reload*/) {
    if (_loadingPage != PageType::None && !menu()) return;
    // Besides choosing the path in OnSceneLoaded, this keeps a delegate left over from an earlier
    // load by type from being called for this load.
    m_LoadByIndex = true;
    m_SceneIsLoading = true;
    m_SceneIndex = _index;
    m_LoadingPage = _loadingPage;
    StartRoutine(LoadSceneByIndex(), "LoadSceneByIndex");
}

void SceneController::Load(const SceneType _scene, SceneLoadDelegate _sceneLoadDelegate, const bool _reload,
                           const PageType _loadingPage) {
    if (_loadingPage != PageType::None && !menu()) return;
    // Has to come before the assignments below: they would overwrite the target and delegate of a
    // load still under way.
    if (!SceneCanBeLoaded(_scene, _reload)) return;
    m_LoadByIndex = false;
    m_SceneLoadDelegate = std::move(_sceneLoadDelegate);
    m_TargetScene = _scene;
    m_LoadingPage = _loadingPage;
    m_SceneIsLoading = true;
    StartRoutine(LoadSceneByType(), "LoadSceneByType");
}

bool SceneController::SceneCanBeLoaded(const SceneType _scene, const bool _reload) {
    const std::string name = SceneTypeToString(_scene);
    std::string bracket = "[";  // appended, not concatenated: GCC 12 warns falsely on "[" + s + "]" here
    bracket += SceneTypeName(_scene);
    bracket += ']';
    // With _reload set, the active scene passes this test and is loaded afresh. The refusals below
    // hold with or without it.
    if (engine().Get<platform::SceneManager>().ActiveSceneName() == name && !_reload) {
        LogWarning("You are trying to load a scene " + bracket + " which is already active.");
        return false;
    }
    if (name.empty()) {
        LogWarning("The scene you are trying to load " + bracket + " is not valid.");
        return false;
    }
    if (m_SceneIsLoading) {
        LogWarning("Unable to load scene " + bracket + ". Another scene [" + SceneTypeName(m_TargetScene) +
                   "] is already loading.");
        return false;
    }
    return true;
}

// Must stay the exact inverse of StringToSceneType. If a name mapped back to another type,
// OnSceneLoaded would take the arrival for a foreign scene and the load would never complete.
std::string SceneController::SceneTypeToString(const SceneType _scene) {
    switch (_scene) {
        case SceneType::Game: return "Game";
        case SceneType::Menu: return "MainMenu";
        default:
            LogWarning("Scene [" + SceneTypeName(_scene) + "] does not contain a string for a valid scene.");
            return "";
    }
}

SceneType SceneController::StringToSceneType(const std::string& _scene) {
    if (_scene == "Game") return SceneType::Game;
    if (_scene == "MainMenu") return SceneType::Menu;
    LogWarning("Scene [" + _scene + "] does not contain a type for a valid scene.");
    return SceneType::None;
}

platform::Routine SceneController::AwaitLoadingPage() {
    if (m_LoadingPage == PageType::None) co_return;
    if (PageController* pages = menu()) pages->TurnPageOn(m_LoadingPage);
    while (true) {
        // Fetched anew each frame, as the controller may vanish during the wait. In that case the
        // wait ends and the scene is loaded without the page.
        PageController* pages = menu();
        if (!pages || pages->PageIsOn(m_LoadingPage)) co_return;
        co_await platform::NextFrame{};
    }
}

platform::Routine SceneController::LoadSceneByIndex() {
    co_await AwaitLoadingPage();
    engine().Get<platform::SceneManager>().LoadScene(m_SceneIndex);
}

platform::Routine SceneController::LoadSceneByType() {
    co_await AwaitLoadingPage();
    engine().Get<platform::SceneManager>().LoadScene(SceneTypeToString(m_TargetScene));
}

void SceneController::OnSceneLoaded(const std::string& _scene) {
    if (!m_LoadByIndex) {
        if (m_TargetScene == SceneType::None) return;  // the run's first scene: nothing was asked for
        const SceneType loaded = StringToSceneType(_scene);
        // A different scene arriving leaves the request pending, with its flag and loading page
        // untouched. A load by index skips this test and takes whichever scene arrives as its own.
        if (loaded != m_TargetScene) return;
        if (m_SceneLoadDelegate) {
            try {
                m_SceneLoadDelegate(loaded);
            } catch (...) {  // a listener's failure must not stop the load
                LogWarning("Unable to respond with sceneLoadDelegate after scene [" + SceneTypeName(loaded) +
                           "] loaded.");
            }
        }
    }
    if (m_LoadingPage == PageType::None) {
        // Without a page the load ends here. With one, the flag stays set through the hold, so a
        // load by type is refused for that second too.
        m_SceneIsLoading = false;
        return;
    }
    const platform::Ref<SceneController> self(*this);
    engine().PostRealtime(kLoadingPageHoldMs, [self] {
        if (SceneController* controller = self.Get()) controller->CompleteLoad();
    });
}

void SceneController::CompleteLoad() {
    if (PageController* pages = menu()) pages->TurnPageOff(m_LoadingPage);  // read again after the wait
    // Cleared even when no page controller is found, or later loads by type would be refused.
    m_SceneIsLoading = false;
}

void SceneController::Log(const std::string_view text) const {
    if (debug) platform::Log::Line("[Scene Controller]: " + std::string(text));
}

void SceneController::LogWarning(const std::string_view text) const {
    if (debug) platform::Log::Warning("[Scene Controller]: " + std::string(text));
}

BOARDCUT_REGISTER_COMPONENT(SceneController, "SceneController") { type.Field("debug", &SceneController::debug); }

}  // namespace KilnCore::Scene
