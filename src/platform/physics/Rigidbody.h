#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {

// A 3D rigid body for the colliders on its object: dynamic (moved by the world) or kinematic (moved by
// its transform, still raising contacts).
class Rigidbody : public Component {
public:
    enum Constraints : std::uint32_t {
        None = 0,
        FreezePositionX = 1u << 1, FreezePositionY = 1u << 2, FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4, FreezeRotationY = 1u << 5, FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation
    };

    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;

    std::uint32_t GetConstraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);
    void ClearConstraints() { SetConstraints(None); }
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& v);
    void SetKinematic(bool kinematic);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::uint32_t constraints_ = None;
};

}  // namespace platform
