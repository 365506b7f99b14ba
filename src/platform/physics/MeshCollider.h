#pragma once

#include <memory>

#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"

namespace platform {

// A triangle mesh collider: static or kinematic only (a mesh never falls). Its closest point is on the
// surface, even for a point enclosed by the mesh.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const Mesh> sharedMesh;  // set before it awakes, or call Rebuild after changing it
    void Rebuild();                          // after sharedMesh changed

    Shape ShapeType() const override { return Shape::Mesh; }

protected:
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;
};

}  // namespace platform
