#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/EnumNames.h"

namespace KilnCore::Scene {

// Scenes loaded by type, each standing for a scene name.
enum class SceneType : std::int32_t {
    None = 0,  // no scene
    Menu = 1,  // "MainMenu"
    Game = 2,  // "Game"
};

BOARDCUT_ENUM_NAMES(SceneType, {SceneType::None, "None"}, {SceneType::Menu, "Menu"}, {SceneType::Game, "Game"})

std::string SceneTypeName(SceneType _scene);  // the value's name, for messages

// Told which scene arrived after a load by type.
using SceneLoadDelegate = std::function<void(SceneType _scene)>;

}  // namespace KilnCore::Scene
