/*
 * Names scene types for messages: a value outside the table, say 7, gives "7".
 */
#include "core/scene/SceneType.h"

namespace KilnCore::Scene {

std::string SceneTypeName(const SceneType _scene) {
    const std::string_view name = platform::EnumToName(_scene);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(_scene)) : std::string(name);
}

}  // namespace KilnCore::Scene
