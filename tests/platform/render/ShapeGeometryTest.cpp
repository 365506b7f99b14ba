#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/ShapeGeometry.h"

namespace platform {
namespace {

// The shape batch culls back faces: every triangle of every shape must be wound so that its face normal
// (b - a) x (c - a) points the way its vertices' normals do, out of the shape.
TEST(ShapeGeometryTest, EveryTriangleFacesOutward) {
    const ShapeGeometry geometry;
    const auto& v = geometry.Vertices();
    const auto& index = geometry.Indices();
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        const ShapeGeometry::Range range = geometry.RangeOf(static_cast<Shape>(s));
        ASSERT_GT(range.count, 0u) << "shape " << s;
        ASSERT_EQ(range.count % 3, 0u) << "shape " << s;
        int inward = 0;
        for (std::size_t i = range.first; i < range.first + range.count; i += 3) {
            ASSERT_LT(std::max({index[i], index[i + 1], index[i + 2]}), v.size());
            const ShapeGeometry::Vertex& a = v[index[i]];
            const ShapeGeometry::Vertex& b = v[index[i + 1]];
            const ShapeGeometry::Vertex& c = v[index[i + 2]];
            const Vec3 face = Cross(b.position - a.position, c.position - a.position);
            if (face.Length() < 1e-6f) continue;  // a sliver at a sphere's pole covers no pixel
            const Vec3 normal = a.normal + b.normal + c.normal;
            inward += Dot(face, normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << "shape " << s << ": triangles wound inward";
    }
}

}  // namespace
}  // namespace platform
