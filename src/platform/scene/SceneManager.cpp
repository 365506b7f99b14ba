/*
 * Turns a load request into a replaced scene. OpenAssets must succeed first, since it creates the
 * assets that Replace reads scenes from. LoadScene checks the index and queues Replace for the end
 * of the frame, while LoadSceneNow runs it inside the call. Errors of the queued path go to
 * LoadFailed; the immediate path returns them as text.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/data/ProjectFile.h"
#include "platform/data/SceneAssets.h"
#include "platform/log/Log.h"

namespace platform {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

std::string SceneManager::OpenAssets(const std::filesystem::path& folder) {
    std::string project;
    if (!ReadTextFile(folder / "project.json", project)) return "project.json: /: cannot read the file";
    ProjectSettings settings;
    if (std::string e = ProjectFile::ParseProject(project, settings); !e.empty()) return e;
    std::string build;
    if (!ReadTextFile(folder / "build.json", build)) return "build.json: /: cannot read the file";
    std::vector<std::string> scenes;
    if (std::string e = ProjectFile::ParseBuildList(build, scenes); !e.empty()) return e;
    // Both files have parsed by now, so an error above leaves the earlier settings, build list and
    // assets in place.
    engine_.settings() = std::move(settings);
    engine_.time().SetFixedDeltaTime(engine_.settings().fixedStep);
    buildList_ = std::move(scenes);
    assets_ = std::make_unique<SceneAssets>(folder, engine_.settings());
    return "";
}

int SceneManager::BuildIndexOf(const std::string& name) const {
    const auto it = std::find(buildList_.begin(), buildList_.end(), name);
    return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::LoadScene(const int buildIndex) {
    // With 3 scenes the valid indexes are 0 to 2, and 3 fails here without queuing anything.
    if (buildIndex < 0 || buildIndex >= SceneCount()) {
        LoadFailed("Scene with build index " + std::to_string(buildIndex) + " could not be loaded: the build has " +
                   std::to_string(SceneCount()) + " scenes");
        return;
    }
    engine_.AtEndOfFrame([this, buildIndex] {
        if (std::string e = Replace(buildIndex); !e.empty()) LoadFailed(e);
    });
}

void SceneManager::LoadScene(const std::string& name) {
    const int index = BuildIndexOf(name);
    if (index < 0) {
        LoadFailed("Scene '" + name + "' could not be loaded: it is not in the build list");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadFailed(const std::string& error) const {
    if (loadFailed_)
        loadFailed_(error);
    else
        Log::Error(error);
}

std::string SceneManager::LoadSceneNow(const int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCount())
        return "build.json: /scenes: no scene with build index " + std::to_string(buildIndex);
    return Replace(buildIndex);
}

std::string SceneManager::Replace(const int buildIndex) {
    if (!assets_) return "no assets folder is open";
    const std::string& name = buildList_[static_cast<std::size_t>(buildIndex)];
    const ReadResult<ScenePlan> plan = assets_->ReadScene(name);  // read and checked before anything goes
    if (!plan.value) return plan.error;
    engine_.DestroyAllExceptSurvivors();
    // Set before the build, so that code run during it already reads the new scene as the active
    // one.
    activeName_ = name;
    activeIndex_ = buildIndex;
    engine_.Construct([&] { plan.value->Build(engine_, nullptr); });
    // With handlers 1, 2 and 3, if 1 removes 2, the check in the loop skips 2 and still calls 3. A
    // handler added during the loop is not in the copy and first hears of the next load.
    const auto handlers = loaded_;  // a handler may subscribe or unsubscribe
    for (const auto& [id, handler] : handlers) {
        const bool still = std::any_of(loaded_.begin(), loaded_.end(), [id = id](const auto& h) { return h.first == id; });
        if (still) handler(name, LoadSceneMode::Single);
    }
    return "";
}

std::uint64_t SceneManager::AddSceneLoaded(LoadedHandler handler) {
    loaded_.emplace_back(nextId_, std::move(handler));
    // Ids only count up, so removing an old id cannot hit a later subscription.
    return nextId_++;
}

void SceneManager::RemoveSceneLoaded(const std::uint64_t id) {
    std::erase_if(loaded_, [id](const auto& h) { return h.first == id; });
}

}  // namespace platform
