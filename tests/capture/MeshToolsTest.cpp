/*
 * Tests two ways of cutting an XZ outline into triangles, the ear clipping in Triangulation and
 * the platform's OutlineMesh, and then how a finished mesh reaches its components. BoardOutline
 * produces random outlines from a fixed seed, and Area is the common yardstick: the triangles'
 * areas must add up to that of the outline, and the sign tells their orientation. The two report
 * bad input differently: Triangulation throws std::out_of_range, while OutlineMesh::Build returns
 * null and fills an error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "capture/CreateMesh.h"
#include "capture/ShapeCreator.h"
#include "capture/Triangulation.h"
#include "platform/core/Engine.h"
#include "platform/render/OutlineMesh.h"

namespace {

using platform::Vec3;

std::vector<Vec3> XZ(const std::vector<std::pair<float, float>>& points) {
    std::vector<Vec3> out;
    for (const auto& [x, z] : points) out.push_back({x, 0, z});
    return out;
}

// Shoelace sum, positive for counterclockwise outlines with x to the right and z up. For (0, 0),
// (4, 0), (0, 4) the terms are 0, 16 and 0, so the area is 8. The products are taken in double,
// which holds the product of two floats exactly.
double Area(const std::vector<Vec3>& p) {
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vec3& a = p[i];
        const Vec3& b = p[(i + 1) % p.size()];
        twice += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return twice / 2;
}

// Keeps the order v1, v2, v3, so comparing the result also fixes the winding and the first corner.
std::vector<std::pair<float, float>> Corners(const Triangle& t) {
    return {{t.v1->position.x, t.v1->position.z},
            {t.v2->position.x, t.v2->position.z},
            {t.v3->position.x, t.v3->position.z}};
}

TEST(TriangulationTest, TheSquareAndTheLShape) {
    const auto square = Triangulation::TriangulateConcavePolygon(XZ({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    ASSERT_EQ(square.size(), 2u);
    // The outline runs counterclockwise, but the triangles come back clockwise: (0, 0), (0, 10),
    // (10, 0) has a negative Area.
    EXPECT_EQ(Corners(*square[0]), (std::vector<std::pair<float, float>>{{0, 0}, {0, 10}, {10, 0}}));
    EXPECT_EQ(Corners(*square[1]), (std::vector<std::pair<float, float>>{{10, 0}, {0, 10}, {10, 10}}));

    const auto l =
        Triangulation::TriangulateConcavePolygon(XZ({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}));
    // An outline of n corners splits into n - 2 triangles, here 6 - 2 = 4.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(Corners(*l[0]), (std::vector<std::pair<float, float>>{{0, 0}, {0, 10}, {10, 0}}));
}

TEST(TriangulationTest, ClockwiseTooFewPointsAndCrossingOutlinesFail) {
    EXPECT_THROW(Triangulation::TriangulateConcavePolygon(XZ({{0, 0}, {0, 10}, {10, 10}, {10, 0}})),
                 std::out_of_range);
    EXPECT_THROW(Triangulation::TriangulateConcavePolygon(XZ({{0, 0}, {1, 0}})), std::out_of_range);
    EXPECT_THROW(Triangulation::TriangulateConcavePolygon(XZ({{0, 0}, {10, 10}, {10, 0}, {0, 10}})),
                 std::out_of_range);
}

// Outlines like the board's: a rectilinear histogram on the unit grid, counterclockwise, optionally with
// repeated consecutive points and with points a few thousandths off the grid.
std::vector<Vec3> BoardOutline(std::mt19937& rng, const bool repeats, const bool jitter) {
    std::uniform_int_distribution<int> height(1, 6), width(1, 3), coin(0, 3);
    std::vector<std::pair<float, float>> top;
    float x = 0;
    // Gives 2, 4, 6 or 8 columns; elsewhere, coin(rng) == 0 is a one-in-four chance.
    const int columns = 2 + coin(rng) * 2;
    for (int c = 0; c < columns; ++c) {
        const float h = static_cast<float>(height(rng));
        const float w = static_cast<float>(width(rng));
        top.push_back({x, h});
        top.push_back({x + w, h});
        x += w;
    }
    std::vector<std::pair<float, float>> ring{{0, 0}, {x, 0}};
    // The tops were gathered from left to right; walking them backwards after the bottom edge
    // closes the ring counterclockwise.
    for (auto it = top.rbegin(); it != top.rend(); ++it) ring.push_back(*it);
    std::vector<Vec3> out;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        out.push_back({ring[i].first, 0, ring[i].second});
        if (repeats && coin(rng) == 0) out.push_back(out.back());
        const auto& following = ring[(i + 1) % ring.size()];
        // Neighbouring columns of equal height share a point, so the ring can hold repeats even
        // when none are asked for. Such a zero-length edge has no direction to step off from.
        if (jitter && coin(rng) == 0 &&
            following != ring[i]) {  // a point near the middle of the next edge, just off it
            const auto& next = ring[(i + 1) % ring.size()];
            // Yields -0.003, -0.001, 0.001 or 0.003, never zero, so the extra point is always off
            // its edge.
            const float off = (coin(rng) - 1.5f) * 0.002f;
            const float mx = (ring[i].first + next.first) / 2, mz = (ring[i].second + next.second) / 2;
            out.push_back(ring[i].first == next.first ? Vec3{mx + off, 0, mz} : Vec3{mx, 0, mz + off});
        }
    }
    return out;
}

TEST(OutlineMeshTest, TilesTheBoardsOutlinesExactlyInBothOrientations) {
    std::mt19937 rng(13);
    int literalFailures = 0, literalCases = 0;
    for (int i = 0; i < 600; ++i) {
        // The remainder of i by 3 picks plain, repeated or jittered points, and its parity picks
        // the orientation, so six successive cases cover each combination.
        std::vector<Vec3> outline = BoardOutline(rng, i % 3 == 1, i % 3 == 2);
        if (i % 2) std::reverse(outline.begin(), outline.end());
        const auto triangles = platform::OutlineMesh::Triangulate(outline);
        ASSERT_TRUE(triangles.has_value()) << i;
        double area = 0;
        for (const auto& t : *triangles) {
            const double a = Area({outline[t[0]], outline[t[1]], outline[t[2]]});
            EXPECT_GT(a, 0) << i;  // counterclockwise, none degenerate
            area += a;
        }
        // The outline's area is negative when it was reversed, while the triangles' areas are
        // positive in both cases, hence fabs. The lambda that spells out the outline runs only
        // when the check fails.
        EXPECT_NEAR(area, std::fabs(Area(outline)), 1e-6) << i << " " << [&] {
            std::string text;
            for (const Vec3& p : outline) text += "(" + std::to_string(p.x) + "," + std::to_string(p.z) + ")";
            return text;
        }();

        if (i % 2) continue;  // the literal ear clipping takes counterclockwise outlines only
        ++literalCases;
        try {
            const auto literal = Triangulation::TriangulateConcavePolygon(outline);
            double literalArea = 0;
            for (const auto& t : literal)
                literalArea += std::fabs(Area({t->v1->position, t->v2->position, t->v3->position}));
            EXPECT_NEAR(literalArea, Area(outline), 1e-4) << i;  // never a wrong result reported as success
        } catch (const std::out_of_range&) {
            // Refusing an outline is an accepted result; returning triangles with the wrong total
            // is not. The final check only asks that at least one of the 300 cases succeeds.
            ++literalFailures;
        }
    }
    EXPECT_LT(literalFailures, literalCases);
}

TEST(OutlineMeshTest, TheMeshFacesUpAndBadOutlinesAreRefused) {
    const auto mesh = platform::OutlineMesh::Build(XZ({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}}));
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->triangles.size(), 12u);
    for (std::size_t t = 0; t < mesh->triangles.size(); t += 3) {
        const Vec3& a = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t])];
        const Vec3& b = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t + 1])];
        const Vec3& c = mesh->vertices[static_cast<std::size_t>(mesh->triangles[t + 2])];
        // For an upward normal the corners must run the way Area counts as negative, so the mesh's
        // winding is the reverse of what Triangulate returns.
        EXPECT_GT(Cross(b - a, c - a).y, 0.0f);
    }
    std::string error;
    EXPECT_EQ(platform::OutlineMesh::Build(XZ({{0, 0}, {1, 1}, {0, 0}}), &error), nullptr);
    EXPECT_EQ(error, "an outline needs three distinct corners");
    EXPECT_EQ(platform::OutlineMesh::Build(XZ({{0, 0}, {1, 0}, {2, 0}}), &error), nullptr);
    EXPECT_EQ(error, "the outline encloses no area");
    // The string still holds the previous message, which would let the last check pass even if the
    // bow tie set none.
    error.clear();
    EXPECT_EQ(platform::OutlineMesh::Build(XZ({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), &error),
              nullptr);  // a bow tie
    EXPECT_FALSE(error.empty());
}

TEST(CreateMeshTest, TheFilterAndTheColliderHoldTheSameMesh) {
    platform::Engine engine;
    platform::SceneObject& o = engine.CreateObject("area");
    // The object stays inactive while the components are added and wired, so it only becomes
    // active once create has both of its references.
    o.SetActive(false);
    auto& filter = o.AddComponent<platform::MeshFilter>();
    auto& collider = o.AddComponent<platform::MeshCollider>();
    auto& create = o.AddComponent<CreateMesh>();
    create.mesh = &filter;
    create.collider = &collider;
    o.SetActive(true);
    create.CreateFakeMesh(XZ({{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    ASSERT_NE(filter.mesh, nullptr);
    // One mesh object is shared by both components, so a change made through either shows in the
    // other.
    EXPECT_EQ(filter.mesh, collider.sharedMesh);

    ShapeCreator& shapes = o.AddComponent<ShapeCreator>();
    EXPECT_THROW(shapes.GetLevelShape(), std::out_of_range);
    shapes.shapes.push_back({XZ({{0, 0}, {1, 0}, {1, 1}})});
    // Equal addresses mean the stored points themselves are returned, not a copy, so the reference
    // lasts only as long as that entry.
    EXPECT_EQ(&shapes.GetLevelShape(), &shapes.shapes[0].points);
}

}  // namespace
