/*
 * Capsule shape for the collider queries: a segment along one local axis, thickened by a radius.
 * Both queries first derive the half segment and the radius from the scale, so the caps stay round
 * under uneven scaling. The ray test takes the nearest of the cylinder side and two end spheres;
 * the closest-point test works outward from the nearest point of the segment.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/data/Registration.h"

namespace platform {

namespace {
float AxisOf(const Vec3& v, const int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
Vec3 AxisVector(const int axis) {
    return axis == 0 ? Vec3{1, 0, 0} : axis == 1 ? Vec3{0, 1, 0} : Vec3{0, 0, 1};
}

// Entry distance of a unit ray into a sphere, negative when missed or behind.
float RaySphere(const Vec3& origin, const Vec3& direction, const Vec3& center, const float r) {
    const Vec3 o = origin - center;
    // Solves t*t + 2*b*t + c = 0, with no leading factor because direction is unit. From (0, 0,
    // -3) along +Z at a sphere of r 0.5 on the origin: b = -3, disc = 9 - 8.75 = 0.25, t = 3 - 0.5
    // = 2.5.
    const float b = Dot(o, direction);
    const float disc = b * b - (o.SqrLength() - r * r);
    return disc < 0 ? -1.0f : -b - std::sqrt(disc);
}
}  // namespace

bool CapsuleCollider::RaycastLocal(const Vec3& origin, const Vec3& ray, const float maxDistance,
                                   const Vec3& scale, float& distance, Vec3& normal) const {
    const Vec3 axis = AxisVector(Axis());
    const float half = ScaledHalfSegment(scale);
    const float r = ScaledRadius(scale);
    float best = std::numeric_limits<float>::infinity();
    // normal is written for each nearer candidate, so it may have changed even when the method
    // returns false; distance is set on success alone.
    const auto consider = [&](const float t, const Vec3& n) {
        if (t >= 0 && t < best) {
            best = t;
            normal = n;
        }
    };
    // The side: an infinite cylinder, kept between the caps.
    const Vec3 o = origin - axis * Dot(origin, axis);
    // With the part along the axis removed, this is a circle test in 2D. d is no longer unit, so a
    // stays in the formula, and t still measures along the full ray.
    const Vec3 d = ray - axis * Dot(ray, axis);
    const float a = d.SqrLength();
    // A ray parallel to the axis can't cross the side and is left to the caps.
    if (a > 1e-12f) {
        const float b = Dot(o, d);
        const float disc = b * b - a * (o.SqrLength() - r * r);
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            if (std::fabs(Dot(origin + ray * t, axis)) <= half) consider(t, (o + d * t).Normalized());
        }
    }
    // Each whole sphere lies within the capsule, so its hidden half can't give an entry short of
    // the true surface.
    for (const float end : {-half, half}) {
        const Vec3 c = axis * end;
        const float t = RaySphere(origin, ray, c, r);
        consider(t, (origin + ray * t - c).Normalized());
    }
    if (best > maxDistance) return false;
    distance = best;
    return true;
}

int CapsuleCollider::Axis() const {
    return std::clamp(direction, 0, 2);
}

float CapsuleCollider::ScaledRadius(const Vec3& scale) const {
    const int axis = Axis();
    return radius * std::max(AxisOf(scale, (axis + 1) % 3), AxisOf(scale, (axis + 2) % 3));
}

float CapsuleCollider::ScaledHalfSegment(const Vec3& scale) const {
    // The defaults at scale 1 give 1 - 0.5 = 0.5. A height below twice the radius gives 0, and the
    // capsule becomes a sphere.
    return std::max(0.0f, height * AxisOf(scale, Axis()) * 0.5f - ScaledRadius(scale));
}

Vec3 CapsuleCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    const int axis = Axis();
    const float half = ScaledHalfSegment(scale);
    const float along = std::clamp(AxisOf(local, axis), -half, half);
    const Vec3 onSegment = axis == 0 ? Vec3{along, 0, 0} : axis == 1 ? Vec3{0, along, 0} : Vec3{0, 0, along};
    const Vec3 offset = local - onSegment;
    const float r = ScaledRadius(scale);
    const float distanceSq = offset.SqrLength();
    // local must come back unchanged, as Collider compares for equality to detect inside. Past
    // this line the distance is above zero, so it can be divided by.
    if (distanceSq <= r * r) return local;
    return onSegment + offset * (r / std::sqrt(distanceSq));
}

BOARDCUT_REGISTER_COMPONENT(CapsuleCollider, "CapsuleCollider") {
    type.Field("isTrigger", &CapsuleCollider::isTrigger)
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace platform
