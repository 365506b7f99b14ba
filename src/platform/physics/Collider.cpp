/*
 * Shared part of the 3D colliders: it converts world-space queries into the shape's frame, lets
 * the subclass answer, and converts back. The frame removes position and rotation but not scale,
 * so lengths in it are world lengths. Awake registers the collider with the PhysicsWorld, and the
 * later hooks switch it on or off and remove it.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

namespace {
Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
// +0 in every component: any finite rotation turns it into +0 again (each of its sums starts from +0).
bool PositiveZero(const Vec3& v) {
    static_assert(sizeof(Vec3) == 3 * sizeof(std::uint32_t));
    std::uint32_t bits[3];
    std::memcpy(bits, &v, sizeof bits);  // here, not through a call per component: every sync asks
    // Tests the bits because == would also accept -0, whose sign bit makes this fail.
    return (bits[0] | bits[1] | bits[2]) == 0;
}
bool Finite(const Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

PhysicsWorld& Collider::World() const {
    if (!world_) world_ = &engine().Get<PhysicsWorld>();
    return *world_;
}

Collider::Frame Collider::WorldFrame() const {
    const Transform::World& world = transform().WorldPose();
    const Vec3 offset = center.Scaled(world.scale);
    // A non-finite rotation must take the multiply, so that the bad value shows in the origin.
    // Otherwise the scaled offset is turned: center (1, 0, 0) at scale (2, 1, 1) under a 90 degree
    // yaw moves the origin by (0, 0, -2).
    const bool centred = PositiveZero(offset) && Finite(world.rotation);  // most shapes: no rotation to do
    return {world.position + (centred ? offset : world.rotation * offset), world.rotation, world.scale};
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
    const Frame frame = WorldFrame();
    const Vec3 local = frame.rotation.Inverse() * (point - frame.origin);
    // A mirrored object has negative scale, while ClosestPointLocal requires it non-negative.
    const Vec3 closest = ClosestPointLocal(local, Abs(frame.scale));
    if (closest == local) return point;  // inside: the point itself, free of rounding
    return frame.origin + frame.rotation * closest;
}

bool Collider::ContainsPoint(const Vec3& point) const {
    if (ShapeType() == Shape::Mesh) return false;
    const Frame frame = WorldFrame();
    const Vec3 local = frame.rotation.Inverse() * (point - frame.origin);
    return ClosestPointLocal(local, Abs(frame.scale)) == local;
}

bool Collider::Raycast(const Vec3& origin, const Vec3& direction, const float maxDistance,
                       RaycastHit* hit) const {
    const Frame frame = WorldFrame();
    const Quat inverse = frame.rotation.Inverse();
    const Vec3 localOrigin = inverse * (origin - frame.origin);
    const Vec3 localDirection = (inverse * direction).Normalized();
    const Vec3 scale = Abs(frame.scale);
    // Inside shows as a closest point exactly equal to the origin. Meshes are let through, since
    // an origin lying on one triangle may still see others ahead.
    if (ClosestPointLocal(localOrigin, scale) == localOrigin && ShapeType() != Shape::Mesh) return false;
    float distance = 0;
    Vec3 normal;
    if (!RaycastLocal(localOrigin, localDirection, maxDistance, scale, distance, normal)) return false;
    if (hit) {
        hit->collider = const_cast<Collider*>(this);
        hit->transform = &transform();
        hit->distance = distance;
        // distance is in world units, so direction is normalised first. The normal below needs
        // rotation alone, as the shape has already applied the scale.
        hit->point = origin + direction.Normalized() * distance;
        hit->normal = frame.rotation * normal;
    }
    return true;
}

void Collider::Rebuild() {
    // Before Awake and after OnDestroy there is no body, and the call does nothing.
    if (body) World().RebuildCollider(*this);
}

void Collider::Awake() {
    gameObject().SetMoveListener(true);
    World().AddCollider(*this);
}

void Collider::OnEnable() {
    World().SetColliderEnabled(*this, true);
}
void Collider::OnDisable() {
    World().SetColliderEnabled(*this, false);
}
void Collider::OnDestroy() {
    World().RemoveCollider(*this);
}

}  // namespace platform
