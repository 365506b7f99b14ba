#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the assets folder is: the --assets folder; else, beside the executable, the installed one
// (../share/boardcut from bin/), then ../assets or ../../assets (a build folder in the checkout); else
// ./assets; else the checkout's assets the build was configured from (a build folder anywhere).
// A folder counts when it holds build.json.
std::vector<std::filesystem::path> AssetsCandidates(const std::optional<std::string>& given);
std::optional<std::filesystem::path> FindAssetsFolder(const std::optional<std::string>& given);

}  // namespace app
