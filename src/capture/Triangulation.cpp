/*
 * Cuts a simple outline in the (x, z) plane into triangles by ear clipping, then checks the result
 * by area. Clip links the points into a ring, classifies each corner as reflex or convex, collects
 * the ears, and cuts one ear at a time until three vertices remain. Corner flags must be current
 * before an ear test, because the test reads the flags of the other vertices. Failures surface as
 * std::out_of_range.
 */
#include "capture/Triangulation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "capture/Geometry.h"
#include "capture/MathUtility.h"
#include "platform/data/Registration.h"

namespace {

using platform::Vec3;

// Shoelace sum, with the products taken in double. The square (0,0), (1,0), (1,1), (0,1) gives
// edge terms 0, 1, 1, 0, so twice is 2 and the area 1.
double PolygonArea(const std::vector<Vec3>& points) {  // signed, positive counterclockwise in (x, z)
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        twice += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return twice / 2;
}

double TriangleArea(const Triangle& t) {  // unsigned
    return std::fabs(PolygonArea({t.v1->position, t.v2->position, t.v3->position}));
}

void Remove(VertexList& list, const Vertex* v) {
    std::erase_if(list, [v](const std::shared_ptr<Vertex>& e) { return e.get() == v; });
}

// Turns a raw ring link back into its owning pointer; v must be in the list, since the search
// result is dereferenced directly.
std::shared_ptr<Vertex> Shared(const VertexList& vertices, const Vertex* v) {
    return *std::find_if(vertices.begin(), vertices.end(), [v](const auto& e) { return e.get() == v; });
}

}  // namespace

std::vector<std::shared_ptr<Triangle>> Triangulation::TriangulateConcavePolygon(
    const std::vector<Vec3>& points) {
    std::vector<std::shared_ptr<Triangle>> triangles = Clip(points);
    double area = 0;
    for (const auto& t : triangles) area += TriangleArea(*t);
    const double expected = std::fabs(PolygonArea(points));
    // The tolerance is relative above area 1 and absolute below it: area 50 allows a difference of
    // 0.00005, area 0.5 allows 0.000001.
    if (std::fabs(area - expected) > 1e-6 * std::max(1.0, expected))
        throw std::out_of_range("the triangles overlap: their area is not the polygon's");
    return triangles;
}

std::vector<std::shared_ptr<Triangle>> Triangulation::Clip(const std::vector<Vec3>& points) {
    std::vector<std::shared_ptr<Triangle>> triangles;
    if (points.size() == 3) {
        triangles.push_back(std::make_shared<Triangle>(points[0], points[1], points[2]));
        return triangles;
    }
    if (points.size() < 3) throw std::out_of_range("an outline needs 3 points");
    VertexList vertices;
    for (const Vec3& p : points) vertices.push_back(std::make_shared<Vertex>(p));
    const int n = static_cast<int>(vertices.size());
    for (int i = 0; i < n; ++i) {
        vertices[static_cast<std::size_t>(i)]->prevVertex =
            vertices[static_cast<std::size_t>(MathUtility::ClampListIndex(i - 1, n))].get();
        vertices[static_cast<std::size_t>(i)]->nextVertex =
            vertices[static_cast<std::size_t>(MathUtility::ClampListIndex(i + 1, n))].get();
    }
    for (const auto& v : vertices) CheckIfReflexOrConvex(*v);
    VertexList earVertices;
    for (const auto& v : vertices) IsVertexEar(*v, vertices, earVertices);

    while (vertices.size() != 3) {
        if (earVertices.empty())
            throw std::out_of_range("no ear left: the outline is clockwise or crosses itself");
        // A copy, not a reference: it keeps the vertex alive while both lists drop it. Each pass
        // removes one vertex and adds one triangle, so n points give n - 2 triangles.
        const std::shared_ptr<Vertex> ear = earVertices.front();
        Vertex* const prev = ear->prevVertex;
        Vertex* const next = ear->nextVertex;
        triangles.push_back(std::make_shared<Triangle>(ear, Shared(vertices, prev), Shared(vertices, next)));
        Remove(earVertices, ear.get());
        Remove(vertices, ear.get());
        prev->nextVertex = next;
        next->prevVertex = prev;
        // Only the two neighbours got a new adjacent corner, so only their flags can change. Both
        // are refreshed before either ear test below.
        CheckIfReflexOrConvex(*prev);
        CheckIfReflexOrConvex(*next);
        // Taken out first, so that a neighbour that is still an ear is not listed twice and one
        // that no longer is does not linger.
        Remove(earVertices, prev);
        Remove(earVertices, next);
        IsVertexEar(*prev, vertices, earVertices);
        IsVertexEar(*next, vertices, earVertices);
    }
    const std::shared_ptr<Vertex>& last = vertices.front();
    triangles.push_back(std::make_shared<Triangle>(last, Shared(vertices, last->prevVertex),
                                                   Shared(vertices, last->nextVertex)));
    // The ring links point into this call's vertices: clear them so no triangle holds a dangling link.
    for (const auto& t : triangles)
        for (Vertex* v : {t->v1.get(), t->v2.get(), t->v3.get()}) v->prevVertex = v->nextVertex = nullptr;
    return triangles;
}

void Triangulation::CheckIfReflexOrConvex(Vertex& v) {
    v.isReflex = false;
    v.isConvex = false;
    // The orientation test reads x and y, so the board's z goes into y.
    const Vec3 a(v.prevVertex->position.x, v.prevVertex->position.z, 0);
    const Vec3 b(v.position.x, v.position.z, 0);
    const Vec3 c(v.nextVertex->position.x, v.nextVertex->position.z, 0);
    if (Geometry::IsTriangleOrientedClockwise(a, b, c))
        v.isReflex = true;  // straight corners count as reflex
    else
        v.isConvex = true;
}

void Triangulation::IsVertexEar(Vertex& v, const VertexList& vertices, VertexList& earVertices) {
    if (v.isReflex) return;
    const platform::Vec2 a = v.prevVertex->GetPos2D_XZ();
    const platform::Vec2 b = v.GetPos2D_XZ();
    const platform::Vec2 c = v.nextVertex->GetPos2D_XZ();
    // Only reflex vertices are tested against the candidate triangle. Its own corners never block
    // it, because the inside test is strict.
    for (const auto& other : vertices)
        if (other->isReflex && Geometry::IsPointInTriangle(a, b, c, other->GetPos2D_XZ())) return;
    earVertices.push_back(Shared(vertices, &v));
}

BOARDCUT_REGISTER_COMPONENT(Triangulation, "Triangulation") {}
