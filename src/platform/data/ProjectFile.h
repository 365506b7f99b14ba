#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ProjectSettings.h"

namespace platform {

// assets/project.json and assets/build.json. Both return an error "file: /json/pointer: reason" and
// leave their output untouched on failure.
class ProjectFile {
public:
    // {"tags": [...], "layers": {"Default": 0, ...}, "fixedStep": 0.02, "ignoreCollisions": [["A", "B"]]}
    static std::string ParseProject(std::string_view text, ProjectSettings& out);
    // {"scenes": ["Start", "Level1", ...]}: scene names in build order, at least one.
    static std::string ParseBuildList(std::string_view text, std::vector<std::string>& out);
};

}  // namespace platform
