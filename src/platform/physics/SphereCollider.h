#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;  // scaled by the largest axis of the world scale

    Shape ShapeType() const override { return Shape::Sphere; }
    float ScaledRadius(const Vec3& scale) const;  // radius times the largest absolute scale

  protected:
    bool RaycastLocal(const Vec3& origin, const Vec3& direction, float maxDistance, const Vec3& scale,
                      float& distance, Vec3& normal) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;
};

}  // namespace platform
