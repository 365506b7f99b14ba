#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/menu/PageType.h"
#include "core/scene/SceneType.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Menu {
class PageController;
}

namespace KilnCore::Scene {

// Replaces the running scene, by build index (how levels load) or by type, optionally behind a loading
// page: the page is turned on, the scene is requested once the page is fully on, and the page goes off
// 1000 ms of real time after the new scene has loaded (real time: it passes at a time scale of 0 too).
// One per run, surviving scene loads; a later copy destroys its own object. With `debug` off it writes
// nothing. The fields of the last accepted request stay in force until the next one replaces them; a
// refused request changes nothing, not even the kind of load, so it cannot strand a load under way (whose
// scene-loaded step would otherwise read the wrong kind and leave the loading page on for good).
class SceneController : public platform::Component {
public:
    static platform::Ref<SceneController> instance;
    static constexpr double kLoadingPageHoldMs = 1000.0;  // real time the loading page stays after a load

    bool debug = false;  // scene-set

    void Load(int _index, Menu::PageType _loadingPage = Menu::PageType::None, bool _reload = false);
    void Load(SceneType _scene, SceneLoadDelegate _sceneLoadDelegate = {}, bool _reload = false,
              Menu::PageType _loadingPage = Menu::PageType::None);

    bool SceneIsLoading() const { return m_SceneIsLoading; }  // requested and not yet completed

    void Awake() override;
    void OnDisable() override { Dispose(); }

private:
    Menu::PageController* menu();  // the page controller, found on first use; a warning when there is none
    bool SceneCanBeLoaded(SceneType _scene, bool _reload);
    std::string SceneTypeToString(SceneType _scene);
    SceneType StringToSceneType(const std::string& _scene);
    platform::Routine LoadSceneByIndex();
    platform::Routine LoadSceneByType();
    platform::Routine AwaitLoadingPage();  // true once the loading page is on (or there is none)
    void OnSceneLoaded(const std::string& _scene);
    void CompleteLoad();
    void Configure();
    void Dispose();
    void Log(std::string_view text) const;
    void LogWarning(std::string_view text) const;

    platform::Ref<Menu::PageController> m_Menu;
    SceneType m_TargetScene = SceneType::None;
    Menu::PageType m_LoadingPage = Menu::PageType::None;
    SceneLoadDelegate m_SceneLoadDelegate;
    bool m_SceneIsLoading = false;
    std::int32_t m_SceneIndex = 0;
    bool m_LoadByIndex = false;
    std::optional<std::uint64_t> m_Subscription;
};

}  // namespace KilnCore::Scene
