#pragma once

#include <filesystem>
#include <string>

namespace app {

// Names the build a replay was made with: the version plus a hash of every file of the assets folder
// (paths and bytes, in path order), so a replay of other levels or other tuning is told apart.
class BuildId {
  public:
    static std::string Of(const std::filesystem::path& assets);  // "0.1.0+assets.<16 hex digits>"
};

}  // namespace app
