#pragma once

#include <memory>
#include <vector>

#include "capture/Vertex.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {
class Random;
}

// Stateless predicates on the board plane. Points are (x, y, z); the plane coordinates are (x, z).
// Arithmetic is float32, term by term; boundary cases follow the formulas, with no tolerance unless
// a comment names one.
class Geometry {
public:
    // Points closer than this to a polygon edge keep the far-point crossing rule of IsPointInPolygon.
    static constexpr double kEdgeBand = 0.01;

    static bool IsTriangleOrientedClockwise(const platform::Vec3& p1, const platform::Vec3& p2,
                                            const platform::Vec3& p3);  // reads x and y; collinear is clockwise
    static bool IsPointInTriangle(const platform::Vec2& p1, const platform::Vec2& p2, const platform::Vec2& p3,
                                  const platform::Vec2& p);  // strictly inside; edges and corners are outside
    static bool AreLinesIntersecting(const platform::Vec3& l1_p1, const platform::Vec3& l1_p2,
                                     const platform::Vec3& l2_p1, const platform::Vec3& l2_p2,
                                     bool shouldIncludeEndPoints);  // in (x, z); parallel never meets
    static platform::Vec3 GetLineLineIntersectionPoint(const platform::Vec3& l1_p1, const platform::Vec3& l1_p2,
                                                       const platform::Vec3& l2_p1,
                                                       const platform::Vec3& l2_p2);  // no parallel check

    // Inside test of the closed ring polygonPoints (non-empty). A point farther than kEdgeBand from every
    // edge is decided by the exact even-odd rule; a point within the band by the far-point crossing count.
    static bool IsPointInPolygon(const std::vector<platform::Vec3>& polygonPoints, const platform::Vec3& point);
    // The far-point rule alone: crossings of the segment to (greatest x + 1000, that corner's z), end
    // points included; odd is inside. Grazing corners miscounts; IsPointInPolygon uses it only near edges.
    static bool IsPointInPolygonByFarPoint(const std::vector<platform::Vec3>& polygonPoints,
                                           const platform::Vec3& point);
    // Even-odd rule along +x with half-open edges (lower end in, upper end out): no corner counts twice.
    static bool IsPointInPolygonEvenOdd(const std::vector<platform::Vec3>& polygonPoints,
                                        const platform::Vec3& point);
    // Whether the point lies within kEdgeBand of some edge of the ring (distance in the plane, double).
    static bool IsNearPolygonEdge(const std::vector<platform::Vec3>& polygonPoints, const platform::Vec3& point);
    // Where the edge a-b crosses the row z = rowZ, for edges that span it by the half-open rule. Shared
    // by the even-odd test and the grid's row sweep so that both decide alike.
    static bool SpansRow(const platform::Vec3& a, const platform::Vec3& b, float rowZ);  // half-open
    static double RowCrossingX(const platform::Vec3& a, const platform::Vec3& b, float rowZ);  // needs SpansRow

    static float IsAPointLeftOfVectorOrOnTheLine(const platform::Vec2& a, const platform::Vec2& b,
                                                 const platform::Vec2& p);  // > 0 left, 0 on the line
    // Gift wrapping; consumes the caller's list. Three points: the list itself; fewer: null.
    static std::shared_ptr<VertexList> GetConvexHull(const std::shared_ptr<VertexList>& points);
    static std::shared_ptr<VertexList> GetConvexHull(const std::shared_ptr<VertexList>& points,
                                                     platform::Random& random);
};
