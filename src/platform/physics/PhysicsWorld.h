#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "platform/core/Service.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Engine;

// The engine's physics service over Bullet (3D) and Box2D (2D). Queries answer for the transforms as they
// stand now: objects moved, enabled or disabled earlier in the frame are synced before a query.
class PhysicsWorld : public Service {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr std::uint32_t kDefaultMask = ProjectSettings::kDefaultQueryMask;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    const ProjectSettings& Settings() const;            // the engine's layers and collision matrix
    void SetGravity(const Vec3& g);                     // default (0, -9.81, 0)

    // Nearest hit along the ray; triggers included.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultMask);
    bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask = kDefaultMask);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = kDefaultMask);
    void OptimizeBroadphase();                          // after a board is built

    void PhysicsStep(float dt) override;
    void ObjectDestroyed(SceneObject& object) override;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
