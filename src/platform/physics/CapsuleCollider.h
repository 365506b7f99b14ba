#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;  // scaled by the larger of the two other axes
    float height = 2.0f;  // end to end, caps included; scaled by the capsule's own axis
    int direction = 1;    // axis: 0 X, 1 Y, 2 Z

    Shape ShapeType() const override { return Shape::Capsule; }
    int Axis() const;  // direction clamped to 0..2
    float ScaledRadius(const Vec3& scale) const;
    float ScaledHalfSegment(const Vec3& scale) const;  // half the distance between the caps' centres, >= 0

  protected:
    bool RaycastLocal(const Vec3& origin, const Vec3& ray, float maxDistance, const Vec3& scale,
                      float& distance, Vec3& normal) const override;
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;
};

}  // namespace platform
