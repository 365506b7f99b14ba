#pragma once

#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace platform {

// Holds the mesh its object shows; a mesh collider may share the same mesh object.
class MeshFilter : public Component {
public:
    std::shared_ptr<const Mesh> mesh;  // null shows nothing

    void Awake() override;  // a filter added beside an enabled renderer tells it so
};

}  // namespace platform
