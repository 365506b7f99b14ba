#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// Base of the 3D colliders. The component's enabled flag is the collider's: a disabled collider (or one
// on an inactive object) stays in the world with an empty filter (no rebuild), and is seen by no query
// and no contact. Scale comes from the object's world scale.
class Collider : public Component {
  public:
    enum class Shape { Box, Sphere, Capsule, Mesh };

    bool isTrigger = false;
    Vec3 center;  // local offset of the shape, scaled with the object

    Vec3 ClosestPoint(
        const Vec3& point) const;  // on or in the shape, world space; the point itself if inside
    bool ContainsPoint(const Vec3& point) const;  // inside or on the surface; always false for meshes
    // The first hit of a ray on this collider alone, within maxDistance; none when the origin is inside.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit* hit) const;
    virtual Shape ShapeType() const = 0;
    void Rebuild();  // after changing the shape's fields (size, radius, mesh, trigger flag) at run time

    // The shape's frame in world space: its centre, the object's rotation and the object's world scale.
    struct Frame {
        Vec3 origin;
        Quat rotation;
        Vec3 scale;
    };
    Frame WorldFrame() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    struct Body;           // the physics world's record of this collider
    Body* body = nullptr;  // owned by the PhysicsWorld; null before Awake and after OnDestroy

  protected:
    // Closest point of the shape to a point in the shape's frame, for a non-negative scale.
    virtual Vec3 ClosestPointLocal(const Vec3& local, const Vec3& scale) const = 0;
    // Distance along a unit ray in the shape's frame to its surface, if hit within maxDistance.
    virtual bool RaycastLocal(const Vec3& origin, const Vec3& direction, float maxDistance, const Vec3& scale,
                              float& distance, Vec3& normal) const = 0;
    PhysicsWorld& World() const;

  private:
    mutable PhysicsWorld* world_ = nullptr;  // the engine's, found once: every hook needs it
};

}  // namespace platform
