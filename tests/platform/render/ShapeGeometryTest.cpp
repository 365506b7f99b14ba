#include <gtest/gtest.h>

#include "platform/render/ShapeGeometry.h"

namespace platform {
namespace {

// The shape batch culls back faces: every triangle of every shape must be wound so that its face normal
// (b - a) x (c - a) points the way its vertices' normals do, out of the shape.
TEST(ShapeGeometryTest, EveryTriangleFacesOutward) {
    const ShapeGeometry geometry;
    const auto& v = geometry.Vertices();
    for (std::size_t s = 0; s < kShapeCount; ++s) {
        const ShapeGeometry::Range range = geometry.RangeOf(static_cast<Shape>(s));
        ASSERT_GT(range.count, 0u) << "shape " << s;
        ASSERT_EQ(range.count % 3, 0u) << "shape " << s;
        int inward = 0;
        for (std::size_t i = range.first; i < range.first + range.count; i += 3) {
            const Vec3 face = Cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
            if (face.Length() < 1e-6f) continue;  // a sliver at a sphere's pole covers no pixel
            const Vec3 normal = v[i].normal + v[i + 1].normal + v[i + 2].normal;
            inward += Dot(face, normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(inward, 0) << "shape " << s << ": triangles wound inward";
    }
}

}  // namespace
}  // namespace platform
