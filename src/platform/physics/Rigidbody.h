#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;

// A 3D rigid body for the colliders on its object and its children: dynamic (moved by the world) or
// kinematic (moved by its transform, still raising contacts). The first solid collider on its own object
// is the simulated body; its other colliders follow the transform like kinematic ones.
class Rigidbody : public Component {
  public:
    enum Constraints : std::uint32_t {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation
    };

    float mass = 1.0f;  // read when the body is made (awake, SetKinematic)
    bool useGravity = true;
    bool isKinematic = false;          // set before awake; at run time use SetKinematic
    std::uint32_t constraints = None;  // set before awake; at run time use SetConstraints

    std::uint32_t GetConstraints() const { return constraints; }
    void SetConstraints(std::uint32_t frozen);  // frozen axes keep their value until released
    void ClearConstraints() { SetConstraints(None); }
    Vec3 Velocity() const;              // zero without a simulated collider
    void SetVelocity(const Vec3& v);    // frozen axes stay at zero
    void SetKinematic(bool kinematic);  // rebuilds the body

    void Awake() override;
    void OnDestroy() override;

  private:
    PhysicsWorld& World() const;
};

}  // namespace platform
