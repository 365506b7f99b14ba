/*
 * Triangle mesh shape for the collider queries, tested by walking the whole index list, so cost
 * grows with the triangle count. Vertices are brought into the shape's frame one triangle at a
 * time. The ray query keeps the nearest hit, the closest-point query the smallest squared
 * distance. The mesh is treated as a surface with no interior.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/data/Registration.h"

namespace platform {

namespace {
// Closest point on triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
Vec3 ClosestOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    // Dots of p's offsets with the two edges show which corner, edge or face region holds p;
    // corners and edges return early. With a (0, 0, 0), b (1, 0, 0), c (0, 1, 0) and p (0.25,
    // 0.25, 1), va = 0.5 and vb = vc = 0.25, giving (0.25, 0.25, 0).
    const float d1 = Dot(ab, ap), d2 = Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vec3 bp = p - b;
    const float d3 = Dot(ab, bp), d4 = Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vec3 cp = p - c;
    const float d5 = Dot(ab, cp), d6 = Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}
// Möller-Trumbore, both faces.
bool RayTriangle(const Vec3& o, const Vec3& d, const Vec3& a, const Vec3& b, const Vec3& c, float& t) {
    const Vec3 e1 = b - a, e2 = c - a;
    const Vec3 p = Cross(d, e2);
    const float det = Dot(e1, p);
    // A determinant near zero means the ray runs along the plane or the triangle has almost no
    // area. Either sign passes, so both faces count.
    if (std::fabs(det) < 1e-12f) return false;
    const float inv = 1.0f / det;
    const Vec3 s = o - a;
    // u and v are the weights of b and c; the hit is inside while neither is negative and their
    // sum is at most 1.
    const float u = Dot(s, p) * inv;
    if (u < 0 || u > 1) return false;
    const Vec3 q = Cross(s, e1);
    const float v = Dot(d, q) * inv;
    if (v < 0 || u + v > 1) return false;
    t = Dot(e2, q) * inv;
    return t >= 0;
}
}  // namespace

bool MeshCollider::RaycastLocal(const Vec3& origin, const Vec3& direction, const float maxDistance,
                                const Vec3& scale, float& distance, Vec3& normal) const {
    if (!sharedMesh) return false;
    const auto& v = sharedMesh->vertices;
    const auto& tri = sharedMesh->triangles;
    bool found = false;
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const auto valid = [&](const std::size_t k) {
            return tri[k] >= 0 && static_cast<std::size_t>(tri[k]) < v.size();
        };
        if (!valid(i) || !valid(i + 1) || !valid(i + 2)) continue;
        const auto at = [&](const std::size_t k) {
            // The frame's origin already holds the scaled center, so taking it off here cancels
            // it: vertex 3, center 1, scale 2 gives 4, and the origin's 2 makes 6, the same as 3 *
            // 2.
            return (v[static_cast<std::size_t>(tri[k])] - center).Scaled(scale);
        };
        const Vec3 a = at(i), b = at(i + 1), c = at(i + 2);
        float t = 0;
        // distance has no meaning until found is set, so it is compared only after that. Equal
        // distances keep the earlier triangle.
        if (!RayTriangle(origin, direction, a, b, c, t) || t > maxDistance || (found && t >= distance))
            continue;
        found = true;
        distance = t;
        normal = Cross(b - a, c - a).Normalized();
        // Winding does not decide a hit, so the normal is turned to face back along the ray.
        if (Dot(normal, direction) > 0) normal = -normal;
    }
    return found;
}

Vec3 MeshCollider::ClosestPointLocal(const Vec3& local, const Vec3& scale) const {
    // Without a mesh the point is its own closest point, so Collider::ClosestPoint hands back its
    // input; an empty triangle list ends the same way.
    if (!sharedMesh) return local;
    const auto& v = sharedMesh->vertices;
    const auto& tri = sharedMesh->triangles;
    Vec3 best = local;
    float bestSq = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
        const auto at = [&](const std::size_t k) {
            const auto index = static_cast<std::size_t>(tri[k]);
            return index < v.size() ? (v[index] - center).Scaled(scale) : Vec3{};
        };
        const Vec3 candidate = ClosestOnTriangle(local, at(i), at(i + 1), at(i + 2));
        const float sq = (candidate - local).SqrLength();
        if (sq < bestSq) {
            bestSq = sq;
            best = candidate;
        }
    }
    return best;
}

BOARDCUT_REGISTER_COMPONENT(MeshCollider, "MeshCollider") {
    type.Field("isTrigger", &MeshCollider::isTrigger)
        .Field("center", &MeshCollider::center);  // the mesh comes from code
}

}  // namespace platform
