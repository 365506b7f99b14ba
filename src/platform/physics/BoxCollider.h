#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
  public:
    Vec3 size = Vec3::One();  // local size, scaled by the object's world scale

    Shape ShapeType() const override { return Shape::Box; }

  protected:
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, float maxDistance, const Vec3& scale,
                      float& distance, Vec3& normal) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;  // clamps into the box
};

}  // namespace platform
