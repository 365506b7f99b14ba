#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;  // static triangle mesh; set before it is enabled, or call Rebuild
    void Rebuild();                          // after sharedMesh changed

protected:
    void AddToWorld(PhysicsWorld& world) override;
};

}  // namespace platform
