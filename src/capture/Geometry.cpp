/*
 * Answers whether points lie in triangles and polygons, where segments cross, and which points
 * form a convex hull. Polygons are rings in the x-z plane whose last corner joins the first. The
 * polygon test first measures the distance to the outline and then picks one of two crossing
 * counts, while SpansRow and RowCrossingX supply the row arithmetic for the exact one. The hull is
 * wrapped edge by edge and uses up the list it is given, so a caller that still needs its points
 * must pass a copy.
 */
#include "capture/Geometry.h"

#include <algorithm>
#include <cstddef>

#include "platform/math/MathUtil.h"
#include "platform/time/Random.h"

using platform::Vec2;
using platform::Vec3;

namespace {

// Squared distance in the plane from p to the segment a-b, in double.
double SqrDistanceToSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    const double abx = static_cast<double>(b.x) - a.x, abz = static_cast<double>(b.z) - a.z;
    const double apx = static_cast<double>(p.x) - a.x, apz = static_cast<double>(p.z) - a.z;
    const double len2 = abx * abx + abz * abz;
    // Clamping t keeps the nearest point on the segment, and a segment of no length falls back to
    // a. For a (0, 0), b (4, 0), p (6, 1), t is 1.5, clamped to 1, giving 2 * 2 + 1 * 1 = 5.
    const double t = len2 > 0.0 ? std::clamp((apx * abx + apz * abz) / len2, 0.0, 1.0) : 0.0;
    const double dx = apx - abx * t, dz = apz - abz * t;
    return dx * dx + dz * dz;
}

std::size_t NextIndex(const std::size_t i, const std::size_t n) { return (i + 1) % n; }

}  // namespace

bool Geometry::IsTriangleOrientedClockwise(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    // Twice the signed area in x and y: (0, 0), (1, 0), (0, 1) gives 1, so false. Three points on
    // a line give 0 and count as clockwise.
    const float d = p1.x * p2.y + p3.x * p1.y + p2.x * p3.y - p1.x * p3.y - p3.x * p2.y - p2.x * p1.y;
    return !(d > 0.0f);
}

bool Geometry::IsPointInTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p) {
    const float den = (p2.y - p3.y) * (p1.x - p3.x) + (p3.x - p2.x) * (p1.y - p3.y);
    const float a = ((p2.y - p3.y) * (p.x - p3.x) + (p3.x - p2.x) * (p.y - p3.y)) / den;
    const float b = ((p3.y - p1.y) * (p.x - p3.x) + (p1.x - p3.x) * (p.y - p3.y)) / den;
    const float c = 1.0f - a - b;
    // The three weights sum to 1 and must lie strictly between 0 and 1, so edges and corners are
    // outside. A flat triangle has den 0; its weights are then infinite or NaN and fail here.
    return a > 0.0f && a < 1.0f && b > 0.0f && b < 1.0f && c > 0.0f && c < 1.0f;
}

bool Geometry::AreLinesIntersecting(const Vec3& l1_p1, const Vec3& l1_p2, const Vec3& l2_p1, const Vec3& l2_p2,
                                    const bool shouldIncludeEndPoints) {
    const float den = (l1_p2.x - l1_p1.x) * (l2_p2.z - l2_p1.z) - (l1_p2.z - l1_p1.z) * (l2_p2.x - l2_p1.x);
    // Parallel segments are reported as not crossing, even where they overlap.
    if (den == 0.0f) return false;
    // u_a and u_b are the crossing's positions along each segment, 0 at its first point and 1 at
    // its second. (0, 0)-(4, 0) against (1, -1)-(1, 1) gives den 8, u_a 0.25 and u_b 0.5.
    const float u_a = ((l1_p1.z - l2_p1.z) * (l2_p2.x - l2_p1.x) - (l1_p1.x - l2_p1.x) * (l2_p2.z - l2_p1.z)) / den;
    const float u_b = ((l1_p2.x - l1_p1.x) * (l1_p1.z - l2_p1.z) - (l1_p2.z - l1_p1.z) * (l1_p1.x - l2_p1.x)) / den;
    if (shouldIncludeEndPoints) return u_a >= 0.0f && u_a <= 1.0f && u_b >= 0.0f && u_b <= 1.0f;
    return u_a > 0.0f && u_a < 1.0f && u_b > 0.0f && u_b < 1.0f;
}

Vec3 Geometry::GetLineLineIntersectionPoint(const Vec3& l1_p1, const Vec3& l1_p2, const Vec3& l2_p1,
                                            const Vec3& l2_p2) {
    const float den = (l1_p2.x - l1_p1.x) * (l2_p2.z - l2_p1.z) - (l1_p2.z - l1_p1.z) * (l2_p2.x - l2_p1.x);
    // Nothing limits u_a to [0, 1], so the point may lie beyond the ends of the first segment. The
    // lines must not be parallel, since den would be 0.
    const float u_a = ((l1_p1.z - l2_p1.z) * (l2_p2.x - l2_p1.x) - (l1_p1.x - l2_p1.x) * (l2_p2.z - l2_p1.z)) / den;
    return l1_p1 + (l1_p2 - l1_p1) * u_a;
}

// An empty polygon has no edge to be near and no crossing, so it yields false without reaching the
// far-point count, whose at(0) would throw.
bool Geometry::IsPointInPolygon(const std::vector<Vec3>& polygonPoints, const Vec3& point) {
    // The far-point count miscounts where its segment grazes corners a hair off the row, which selected
    // whole rows outside small pieces. Away from the outline the exact rule decides; on and next to it
    // the far-point count stays, which settles blocks lying on the cut exactly as before.
    if (IsNearPolygonEdge(polygonPoints, point)) return IsPointInPolygonByFarPoint(polygonPoints, point);
    return IsPointInPolygonEvenOdd(polygonPoints, point);
}

bool Geometry::IsPointInPolygonByFarPoint(const std::vector<Vec3>& polygonPoints, const Vec3& point) {
    const Vec3* greatest = &polygonPoints.at(0);
    for (const Vec3& p : polygonPoints)
        if (p.x > greatest->x) greatest = &p;
    // The segment ends on the z of the rightmost corner, not of the point, so it usually slants
    // across the rows. Its ends count as hits, and a corner it meets exactly can count for both
    // edges.
    const Vec3 far{greatest->x + 1000.0f, 0.0f, greatest->z};
    const std::size_t n = polygonPoints.size();
    int count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (AreLinesIntersecting(point, far, polygonPoints[i], polygonPoints[NextIndex(i, n)], true)) ++count;
    return count % 2 == 1;
}

bool Geometry::IsPointInPolygonEvenOdd(const std::vector<Vec3>& polygonPoints, const Vec3& point) {
    const std::size_t n = polygonPoints.size();
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& a = polygonPoints[i];
        const Vec3& b = polygonPoints[NextIndex(i, n)];
        // Counts crossings to the right of the point. In the square from (0, 0) to (4, 4), point
        // (1, 1) has crossings at x = 4 and x = 0; only the first flips the flag, so it is inside.
        if (SpansRow(a, b, point.z) && point.x < RowCrossingX(a, b, point.z)) inside = !inside;
    }
    return inside;
}

bool Geometry::IsNearPolygonEdge(const std::vector<Vec3>& polygonPoints, const Vec3& point) {
    const std::size_t n = polygonPoints.size();
    for (std::size_t i = 0; i < n; ++i)
        if (SqrDistanceToSegment(polygonPoints[i], polygonPoints[NextIndex(i, n)], point) <= kEdgeBand * kEdgeBand)
            return true;
    return false;
}

// A corner exactly on the row counts as not above it, so edges running z 0 to 2 and 2 to 4 give
// one crossing at row 2, not two. An edge along the row never spans it.
bool Geometry::SpansRow(const Vec3& a, const Vec3& b, const float rowZ) { return (a.z > rowZ) != (b.z > rowZ); }

// Call only when SpansRow holds, which keeps the divisor from being 0. From (0, 0) to (4, 8), row
// 2 is crossed at x = 1.
double Geometry::RowCrossingX(const Vec3& a, const Vec3& b, const float rowZ) {
    const double ax = a.x, az = a.z;
    return ax + (static_cast<double>(rowZ) - az) * (static_cast<double>(b.x) - ax) / (static_cast<double>(b.z) - az);
}

float Geometry::IsAPointLeftOfVectorOrOnTheLine(const Vec2& a, const Vec2& b, const Vec2& p) {
    // Positive when p is left of a to b with y pointing up, zero on the line, negative to the
    // right: a (0, 0), b (1, 0), p (0, 1) gives 1.
    return (a.x - p.x) * (b.y - p.y) - (a.y - p.y) * (b.x - p.x);
}

std::shared_ptr<VertexList> Geometry::GetConvexHull(const std::shared_ptr<VertexList>& points) {
    // The fixed seed makes the random picks, and so the hull, repeat for the same input.
    platform::Random random(0x5eed);
    return GetConvexHull(points, random);
}

namespace {

// Negative when p lies to the right of the line from cur to cand, seen with x to the right and z
// up; the wrap then turns to p.
float HullTurn(const Vertex& cur, const Vertex& cand, const Vertex& p) {
    return (cur.position.x - p.position.x) * (cand.position.z - p.position.z) -
           (cur.position.z - p.position.z) * (cand.position.x - p.position.x);
}

std::size_t StartIndex(const VertexList& points) {
    std::size_t kept = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3& p = points[i]->position;
        const Vec3& k = points[kept]->position;
        // The leftmost point is a corner of the hull, so the wrap can start there; near-equal x is
        // settled by the smaller z.
        if (p.x < k.x || (platform::ApproxEqualFloat(p.x, k.x) && p.z < k.z)) kept = i;
    }
    return kept;
}

void RemoveByIdentity(VertexList& list, const Vertex* v) {
    const auto it = std::find_if(list.begin(), list.end(), [v](const auto& e) { return e.get() == v; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

std::shared_ptr<VertexList> Geometry::GetConvexHull(const std::shared_ptr<VertexList>& points,
                                                    platform::Random& random) {
    if (!points) return nullptr;
    VertexList& pts = *points;
    // Three points come back as the caller's own list, unchanged and not copied.
    if (pts.size() == 3) return points;
    if (pts.size() < 3) return nullptr;

    auto hull = std::make_shared<VertexList>();
    const std::size_t start = StartIndex(pts);
    hull->push_back(pts[start]);
    pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(start));
    std::shared_ptr<Vertex> cur = hull->front();
    // Each round puts at least one point on the hull, so this many rounds always close the wrap; the
    // bound only guards against degenerate input (all points coincident).
    const int rounds = static_cast<int>(pts.size()) + 2;
    for (int counter = 0; counter <= rounds; ++counter) {
        // The start is held back at first: in round 0 it is cur itself, and picking it as
        // candidate would make each turn 0 and all points look collinear. Later it must be present
        // for the wrap to close.
        if (counter == 2) pts.push_back(hull->front());
        if (pts.empty()) break;
        std::shared_ptr<Vertex> cand = pts[static_cast<std::size_t>(random.Range(0, static_cast<int>(pts.size())))];
        VertexList collinear;
        for (const auto& p : pts) {
            if (p == cand) continue;
            const float r = HullTurn(*cur, *cand, *p);
            if (-0.00001f < r && r < 0.00001f) {
                collinear.push_back(p);
            } else if (r < 0.0f) {
                cand = p;
                // These points were in line with the old candidate, not the new one.
                collinear.clear();
            }
        }
        if (!collinear.empty()) {
            collinear.push_back(cand);
            const Vec3 from = cur->position;
            // Points along one edge join nearest first, so the outline runs straight on and
            // continues from the farthest. With all points on one line, the first round takes them
            // all and the next finds the list empty.
            std::stable_sort(collinear.begin(), collinear.end(), [&from](const auto& a, const auto& b) {
                return (a->position - from).SqrLength() < (b->position - from).SqrLength();
            });
            hull->insert(hull->end(), collinear.begin(), collinear.end());
            cur = collinear.back();
            for (const auto& c : collinear) RemoveByIdentity(pts, c.get());
        } else {
            hull->push_back(cand);
            RemoveByIdentity(pts, cand.get());
            cur = cand;
        }
        // The start now stands at both ends of the hull, so the second entry is dropped.
        if (cur == hull->front()) {
            hull->pop_back();
            return hull;
        }
    }
    return hull;
}
