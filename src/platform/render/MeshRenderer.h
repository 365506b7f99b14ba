#pragma once

#include <string>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace platform {

// Draws a mesh with a shared material. Headless it only holds the state the renderer draws later;
// switching `sharedMaterial` is how a tile changes colour.
class MeshRenderer : public Component {
public:
    MaterialRef sharedMaterial;  // null draws nothing
    std::string mesh;            // mesh name ("box", "segment", ...)
};

}  // namespace platform
