#pragma once

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace scenario {

// A level scene of the build list (assets/build.json), by build index and name.
struct BuiltLevel {
    int index;
    std::string name;
};

inline void PrintTo(const BuiltLevel& level, std::ostream* out) { *out << level.name << " (" << level.index << ")"; }

inline std::string LevelTestName(const BuiltLevel& level) {
    std::string name = level.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name + "_" + std::to_string(level.index);
}

// Every level scene of the build list, so that a level added to assets/build.json is covered at once.
inline std::vector<BuiltLevel> LevelsOfTheBuild() {
    platform::Engine engine;
    auto& scenes = engine.Get<platform::SceneManager>();
    std::vector<BuiltLevel> levels;
    if (!scenes.OpenAssets(BOARDCUT_SOURCE_DIR "/assets").empty()) return levels;
    for (int i = 1; i < scenes.SceneCount(); ++i) levels.push_back({i, scenes.BuildList()[static_cast<std::size_t>(i)]});
    return levels;
}

}  // namespace scenario
