/*
 * Loads a scene by name, going through the build list's indices.
 */
#include "support/LevelScenes.h"

#include <utility>
#include <vector>

#include "platform/scene/SceneManager.h"

namespace support {

std::string LevelScenes::LoadNow(platform::SceneManager& scenes, const std::string& name) {
    if (scenes.BuildIndexOf(name) < 0) {
        std::vector<std::string> list = scenes.BuildList();
        list.push_back(name);
        scenes.SetBuildList(std::move(list));
    }
    // Looked up afresh, because a name just appended had no index before.
    return scenes.LoadSceneNow(scenes.BuildIndexOf(name));
}

}  // namespace support
