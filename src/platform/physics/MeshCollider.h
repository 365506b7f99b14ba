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

    Shape ShapeType() const override { return Shape::Mesh; }

  protected:
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, float maxDistance, const Vec3& scale,
                      float& distance, Vec3& normal) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;
};

}  // namespace platform
