#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/render/Shape.h"

namespace platform {

// The triangles of every unit shape as indices into one list of distinct vertices (position, normal),
// each shape a range of the indices, so that a vertex shared by triangles is shaded once. Every triangle
// is wound counter-clockwise seen from outside (its normal by the right-hand rule points out), so the
// back faces can be culled. Built once on the CPU; the shape batch uploads it.
class ShapeGeometry {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;  // unit length
    };
    struct Range {  // of Indices()
        std::size_t first = 0;
        std::size_t count = 0;
    };

    ShapeGeometry();

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }  // three a triangle
    Range RangeOf(Shape shape) const { return ranges_[static_cast<std::size_t>(shape)]; }

private:
    void Begin(Shape shape);
    void End(Shape shape);
    void AddCube();
    void AddSuperellipsoid(float exponent);  // 1 a sphere, smaller towards a cube with round edges
    void AddCylinder();
    void AddHull();
    void AddSail();
    void Flat(const Vec3& a, const Vec3& b, const Vec3& c);  // one triangle, its own normal
    void FlatQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

    void Index();  // the corners of the triangles made since the last call, as indices of distinct vertices

    std::vector<Vertex> corners_;  // the triangles of the shape being built, three corners each
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    Vec3 interior_;  // a point inside the shape being built
    std::array<Range, kShapeCount> ranges_{};
};

}  // namespace platform
