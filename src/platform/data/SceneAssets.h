#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/ProjectSettings.h"
#include "platform/data/JsonPrefab.h"
#include "platform/data/ScenePlan.h"
#include "platform/render/MaterialLibrary.h"

namespace platform {

// The outcome of reading a file: a plan, or the error "file: /json/pointer: reason".
template <class T>
struct ReadResult {
    std::shared_ptr<const T> value;
    std::string error;  // empty on success
};

// Reads scene files (assets/scenes/NAME.json) and template files (assets/templates/NAME.json) into
// checked plans, against the project's tags and layers. Templates and materials are read once and shared.
// The file format is described in assets/README.md.
class SceneAssets {
public:
    SceneAssets(std::filesystem::path folder, const ProjectSettings& settings);

    const std::filesystem::path& Folder() const { return folder_; }
    ReadResult<ScenePlan> ReadScene(const std::string& name);                          // scenes/NAME.json
    ReadResult<ScenePlan> ParseScene(const std::string& name, std::string_view text);  // text of a scene file
    ReadResult<JsonPrefab> LoadTemplate(const std::string& name);                      // templates/NAME.json
    ReadResult<JsonPrefab> ParseTemplate(const std::string& name, std::string_view text);

    static bool IsPlainName(std::string_view name);  // letters, digits, '_' and '-'; not empty
    MaterialLibrary& Materials() { return materials_; }  // materials/NAME.json, read once

private:
    friend class FileReader;

    std::filesystem::path folder_;
    const ProjectSettings& settings_;
    std::map<std::string, std::shared_ptr<const JsonPrefab>, std::less<>> templates_;
    std::set<std::string, std::less<>> loading_;  // templates being read: a cycle is an error
    MaterialLibrary materials_;
};

// Reads a whole file as text; false when it cannot be opened.
bool ReadTextFile(const std::filesystem::path& path, std::string& out);

}  // namespace platform
