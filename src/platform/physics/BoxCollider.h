#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();  // local size, scaled by the object's world scale

    Shape ShapeType() const override { return Shape::Box; }

protected:
    Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const override;  // clamps into the box
};

}  // namespace platform
