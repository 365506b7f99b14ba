#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the assets folder is: the --assets folder, else ../assets or ../../assets beside the executable,
// else ./assets. A folder counts when it holds build.json.
std::vector<std::filesystem::path> AssetsCandidates(const std::optional<std::string>& given);
std::optional<std::filesystem::path> FindAssetsFolder(const std::optional<std::string>& given);

}  // namespace app
