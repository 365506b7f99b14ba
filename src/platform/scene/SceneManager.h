#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Service.h"

namespace platform {

class Engine;
class SceneAssets;

enum class LoadSceneMode { Single };  // a load replaces the whole scene but for the survivors

// The scene manager service: the build list, the active scene, loads and the scene-loaded event.
// A load takes effect at the end of the frame: every object not marked to survive loads is destroyed
// (survivors keep their routines), the new scene is built, its creation and enable calls run, then the
// scene-loaded event is raised. A load that cannot take effect (a scene file that fails to read, a scene
// the build does not have) leaves the running scene as it was and goes to the load-failed handler: by
// default an error in the log; the app ends the run with it instead, so that no run waits for ever on a
// loading page.
class SceneManager final : public Service {
public:
    using LoadedHandler = std::function<void(const std::string& scene, LoadSceneMode mode)>;
    using LoadFailedHandler = std::function<void(const std::string& error)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager() override;

    // Reads project.json into the engine's settings and build.json; empty, or the error line.
    std::string OpenAssets(const std::filesystem::path& folder);
    void SetBuildList(std::vector<std::string> scenes) { buildList_ = std::move(scenes); }
    SceneAssets* Assets() const { return assets_.get(); }  // null until OpenAssets

    void LoadScene(int buildIndex);               // at the end of the frame; an unknown index fails at once
    void LoadScene(const std::string& name);      // likewise, by the name in the build list
    void SetLoadFailed(LoadFailedHandler handler) { loadFailed_ = std::move(handler); }  // null: the log
    std::string LoadSceneNow(int buildIndex);     // at once (start-up); empty, or the error line

    const std::string& ActiveSceneName() const { return activeName_; }  // empty before the first load
    int ActiveSceneIndex() const { return activeIndex_; }               // -1 before the first load
    int SceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::vector<std::string>& BuildList() const { return buildList_; }
    int BuildIndexOf(const std::string& name) const;  // -1 when not in the build list

    std::uint64_t AddSceneLoaded(LoadedHandler handler);  // the subscription's id, for removal
    void RemoveSceneLoaded(std::uint64_t id);             // safe while the event is being raised

private:
    std::string Replace(int buildIndex);
    void LoadFailed(const std::string& error) const;

    Engine& engine_;
    std::unique_ptr<SceneAssets> assets_;
    std::vector<std::string> buildList_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::vector<std::pair<std::uint64_t, LoadedHandler>> loaded_;
    LoadFailedHandler loadFailed_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
