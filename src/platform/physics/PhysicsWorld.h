#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "platform/core/Service.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Engine;
class Rigidbody;
class Rigidbody2D;

// The engine's physics service over Bullet (3D) and Box2D (2D). Queries answer for the transforms as they
// stand now: objects moved, scaled, enabled or disabled earlier in the frame are synced before a query.
//
// Pairing: a collider without a rigid body is static. Static colliders pair with nothing static (a board
// of blocks costs no pairs), and live in the broadphase only, so a resting board costs a step nothing.
// Kinematic and dynamic colliders pair with everything, across the layers' collision matrix. Entry
// events fire once per new touching pair: triggers when either side is a trigger, collisions otherwise
// (when at least one side has a rigid body, kinematic included).
class PhysicsWorld : public Service {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kFarDistance = 10000.0f;  // how far an unlimited ray reaches
    static constexpr std::uint32_t kDefaultMask = ProjectSettings::kDefaultQueryMask;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    const ProjectSettings& Settings() const;  // the engine's layers and collision matrix
    void SetGravity(const Vec3& g);           // default (0, -9.81, 0)

    // Nearest hit along the ray, triggers included; a collider that contains the origin is not hit. Of
    // hits at the same distance, the collider created first.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit = nullptr,
                 float maxDistance = kInfinity, std::uint32_t layerMask = kDefaultMask);
    bool CheckSphere(const Vec3& center, float radius,
                     std::uint32_t layerMask = kDefaultMask);  // touching counts
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius,
                                         std::uint32_t layerMask = kDefaultMask);  // creation order
    void OptimizeBroadphase();  // rebalances both trees; a board built in one batch enters balanced
    void SyncTransforms();      // what every query and step does first

    void PhysicsStep(float dt) override;
    void ObjectDestroyed(SceneObject& object) override;

    // Called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void SetColliderEnabled(Collider& collider, bool enabled);
    void RebuildCollider(Collider& collider);  // shape data changed (a mesh)

    // Switches: a second, cheap off state beside the component's enabled flag, one byte per collider in
    // an array the queries and the pair filter read. Switching many colliders off at once (a capture)
    // costs one write each and one pass over the current pairs; the components are not touched. A
    // collider takes part only while enabled and switched on. A removed collider's slot goes to a later
    // one, so whoever keeps a slot (the grid, with its blocks) must not outlive the collider.
    static constexpr std::uint32_t kNoSwitch = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t SwitchOf(const Collider& collider) const;  // kNoSwitch before Awake and after OnDestroy
    bool SwitchedOn(const Collider& collider) const;         // true for a collider without a record
    void SwitchOff(std::span<const std::uint32_t> switches);  // kNoSwitch and unknown slots are ignored
    struct SwitchRun {  // the slots first, first + 1, ..., first + count - 1
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    void SwitchOff(std::span<const SwitchRun> runs);  // likewise: a capture's blocks come in long runs
    void SwitchOn(const Collider& collider);
    void AttachRigidbody(Rigidbody& body);
    void DetachRigidbody(Rigidbody& body);
    void ApplyConstraints(Rigidbody& body);
    Vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vec3& v);
    void AddBody2D(Rigidbody2D& body);
    void RemoveBody2D(Rigidbody2D& body);
    void SetBody2DEnabled(Rigidbody2D& body, bool enabled);
    Vec2 Velocity2D(const Rigidbody2D& body) const;
    void SetVelocity2D(Rigidbody2D& body, const Vec2& v);

    // Counters for tests and benchmarks.
    int StaticColliderCount() const;
    int PairCount() const;  // broadphase pairs

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
