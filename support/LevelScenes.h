#pragma once

#include <string>

namespace platform {
class SceneManager;
}  // namespace platform

namespace support {

// Level scenes by name, for the tests and the benchmarks: one the campaign leaves out of the build list
// (a hand-made level kept for what it shows) is added at its end, so it loads all the same.
class LevelScenes {
  public:
    static std::string LoadNow(platform::SceneManager& scenes, const std::string& name);  // empty, or the error
};

}  // namespace support
