/*
 * Checks the polygon, segment and triangle predicates of Geometry and the point and list helpers
 * of MathUtility against answers worked out by hand or by a slower reference. Point-in-polygon
 * gets the closest look: within 0.01 of an edge it must agree with the far-point count, and
 * farther away with the true geometry. The closest-point search is compared with a plain walk over
 * all its samples. Tests share constant outlines only, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "capture/Geometry.h"
#include "capture/MathUtility.h"
#include "capture/Triangle.h"
#include "capture/Vertex.h"
#include "platform/time/Random.h"

using platform::Vec2;
using platform::Vec3;

namespace {

Vec3 XZ(const float x, const float z) {
    return {x, 0.0f, z};
}

// Counterclockwise with x to the right and z up, so the sides come in the order bottom, right,
// top, left.
const std::vector<Vec3> kSquare{XZ(0, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)};

TEST(MathUtilityTest, ClampListIndexWrapsBothWays) {
    struct Case {
        int index, size, expected;
    };
    // Index -6 lies more than one length below zero: adding 5 once would give -1, so the expected
    // 4 needs a full wrap. Index 12 tests the same at the other end.
    for (const Case c : {Case{-1, 5, 4}, Case{5, 5, 0}, Case{12, 5, 2}, Case{-6, 5, 4}, Case{3, 5, 3}})
        EXPECT_EQ(MathUtility::ClampListIndex(c.index, c.size), c.expected) << c.index;
}

TEST(GeometryTest, TriangleOrientationCountsCollinearAsClockwise) {
    // These corners differ in x and y, not in x and z. Going up and then right is clockwise;
    // swapping the last two corners reverses it.
    EXPECT_TRUE(Geometry::IsTriangleOrientedClockwise({0, 0, 0}, {0, 1, 0}, {1, 0, 0}));
    EXPECT_FALSE(Geometry::IsTriangleOrientedClockwise({0, 0, 0}, {1, 0, 0}, {0, 1, 0}));
    EXPECT_TRUE(Geometry::IsTriangleOrientedClockwise({0, 0, 0}, {1, 1, 0}, {2, 2, 0}));
}

TEST(GeometryTest, PointInTriangleIsStrict) {
    const Vec2 a{0, 0}, b{4, 0}, c{0, 4};
    EXPECT_TRUE(Geometry::IsPointInTriangle(a, b, c, {1, 1}));
    EXPECT_FALSE(Geometry::IsPointInTriangle(a, b, c, {2, 0}));  // on an edge
    EXPECT_FALSE(Geometry::IsPointInTriangle(a, b, c, {0, 0}));  // a corner
    EXPECT_FALSE(Geometry::IsPointInTriangle(a, a, a, {0, 0}));  // degenerate
}

TEST(GeometryTest, LinesIntersectAtEndsOnlyWhenIncluded) {
    // The first segment ends at (1, 0), in the middle of the second, so the flag alone decides the
    // answer.
    EXPECT_TRUE(Geometry::AreLinesIntersecting(XZ(0, 0), XZ(1, 0), XZ(1, -1), XZ(1, 1), true));
    EXPECT_FALSE(Geometry::AreLinesIntersecting(XZ(0, 0), XZ(1, 0), XZ(1, -1), XZ(1, 1), false));
    // Parallel segments have no single crossing point, so neither setting of the flag may report
    // one, even where they overlap.
    for (const bool ends : {true, false}) {
        EXPECT_FALSE(
            Geometry::AreLinesIntersecting(XZ(0, 0), XZ(2, 0), XZ(1, 0), XZ(3, 0), ends));  // overlap
        EXPECT_FALSE(Geometry::AreLinesIntersecting(XZ(0, 0), XZ(2, 0), XZ(0, 1), XZ(2, 1), ends));
    }
}

TEST(GeometryTest, LineLineIntersectionInterpolatesY) {
    // The first segment climbs from y = 0 to 2 and is cut halfway, at x = 1, which gives y = 1;
    // the second segment is flat at 0, so the height comes from the first.
    const Vec3 p = Geometry::GetLineLineIntersectionPoint({0, 0, 0}, {2, 2, 0}, XZ(1, -1), XZ(1, 1));
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 0.0f);
}

struct InsideCase {
    float x, z;
    bool inside;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of InsideCase.
void PrintTo(const InsideCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.z << ") " << (c.inside ? "inside" : "outside"); }

class SquareInsideTest : public ::testing::TestWithParam<InsideCase> {};

// Points on the outline follow the far-point count (far point (1010, 0)): bottom and right sides in,
// left and top out; two corners in, two out. Points off it are plainly in or out.
TEST_P(SquareInsideTest, DecidesLikeTheCrossingRule) {
    const InsideCase c = GetParam();
    EXPECT_EQ(Geometry::IsPointInPolygon(kSquare, XZ(c.x, c.z)), c.inside);
}

// The last two cases lie 0.02 from a side, just clear of the 0.01 band, so the exact rule decides
// them; the point at z = -0.001 is within the band and goes by the far-point count.
INSTANTIATE_TEST_SUITE_P(Square, SquareInsideTest,
                         ::testing::Values(InsideCase{5, 5, true}, InsideCase{10, 5, true},
                                           InsideCase{0, 5, false}, InsideCase{5, 10, false},
                                           InsideCase{11, 5, false}, InsideCase{-1, 5, false},
                                           InsideCase{5, 0, true}, InsideCase{5, -0.001f, false},
                                           InsideCase{10, 0, true}, InsideCase{0, 10, true},
                                           InsideCase{0, 0, false}, InsideCase{10, 10, false},
                                           InsideCase{0.02f, 5, true}, InsideCase{5, 9.98f, true}));

// A thin captured piece whose corners sit a few millionths off the grid: the far-point segment of the
// row z = -2 grazes them and counts an odd number of crossings for blocks far west of the piece.
const std::vector<Vec3> kGrazedPiece{XZ(13, -2.0000031f), XZ(13, 5), XZ(11.999999f, 5), XZ(12, -2)};

TEST(GeometryTest, FarPointRuleMiscountsWhereItGrazesCorners) {
    for (int x = 2; x <= 11; ++x)
        EXPECT_TRUE(Geometry::IsPointInPolygonByFarPoint(kGrazedPiece, XZ(static_cast<float>(x), -2))) << x;
}

TEST(GeometryTest, PointsAwayFromTheOutlineAreDecidedExactly) {
    // Even the nearest probe, x = 11, is a full unit from the corner at (12, -2), so the far-point
    // rule has no say here.
    for (int x = 2; x <= 11; ++x)
        EXPECT_FALSE(Geometry::IsPointInPolygon(kGrazedPiece, XZ(static_cast<float>(x), -2))) << x;
    EXPECT_TRUE(Geometry::IsPointInPolygon(kGrazedPiece, XZ(12.5f, 0)));
    EXPECT_FALSE(Geometry::IsPointInPolygon(kGrazedPiece, XZ(14, 0)));
}

TEST(GeometryTest, PointsWithinTheBandKeepTheFarPointRule) {
    // Within 0.01 of an edge the answer is the far-point count's, whatever the exact rule says.
    const std::vector<Vec3> probes{XZ(12, -2),     XZ(13, 0),          XZ(12.5f, 5),     XZ(12.995f, 1),
                                   XZ(12.005f, 1), XZ(12.5f, -2.008f), XZ(12.5f, 4.995f)};
    for (const Vec3& p : probes) {
        // Without this check a probe outside the band could pass merely because both rules happen
        // to agree. For example, (12.5, -2.008) lies about 0.008 below the bottom side.
        ASSERT_TRUE(Geometry::IsNearPolygonEdge(kGrazedPiece, p)) << p.x << "," << p.z;
        EXPECT_EQ(Geometry::IsPointInPolygon(kGrazedPiece, p),
                  Geometry::IsPointInPolygonByFarPoint(kGrazedPiece, p));
    }
    EXPECT_FALSE(Geometry::IsNearPolygonEdge(kGrazedPiece, XZ(12.5f, 1)));
}

TEST(GeometryTest, EvenOddCountsAVertexOnTheRayOnce) {
    // A diamond whose left and right corners lie on the ray of the tested row.
    const std::vector<Vec3> diamond{XZ(0, 0), XZ(2, -2), XZ(4, 0), XZ(2, 2)};
    // From (2, 0) the ray leaves through one corner, where two sides meet; counting it for both
    // would make two crossings and turn the answer to outside. The two outer points pass both
    // corners or neither, an even count either way.
    EXPECT_TRUE(Geometry::IsPointInPolygonEvenOdd(diamond, XZ(2, 0)));
    EXPECT_FALSE(Geometry::IsPointInPolygonEvenOdd(diamond, XZ(-1, 0)));
    EXPECT_FALSE(Geometry::IsPointInPolygonEvenOdd(diamond, XZ(5, 0)));
}

TEST(MathUtilityTest, ClosestPointInLineSamplesAndNeverReachesTheEnd) {
    const Vec3 p = MathUtility::GetClosestPointInLine({0, 0, 0}, {10, 0, 0}, {20, 0, 0});
    // The point lies beyond the end, so the last sample wins. Its t is about 0.999991, not 1,
    // which gives 9.99991 on a length of 10.
    EXPECT_NEAR(p.x, 9.99991f, 2e-5f);
    EXPECT_LT(p.x, 10.0f);
    EXPECT_EQ(MathUtility::GetClosestPointInLine({0, 0, 0}, {10, 0, 0}, {0, 2000, 0}), Vec3(0, 0, 0));
}

// The walk as written: t from 0 in float32 steps of 0.001 while below 1, strict improvements only.
Vec3 WalkClosestPoint(const Vec3& start, const Vec3& end, const Vec3& point) {
    Vec3 best = start;
    // This is a cut-off as well as a starting value: if no sample is nearer than 1000, the start
    // point is returned.
    float bestDistance = 1000.0f;
    int samples = 0;
    // Rounding errors in t add up from step to step, and the samples depend on them; computing t
    // as a multiple of 0.001 would give slightly different points. After 1000 additions t is still
    // just below 1, hence 1001 samples.
    for (float t = 0.0f; t < 1.0f; t = t + 0.001f, ++samples) {
        const Vec3 q = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        if (platform::Distance(q, point) < bestDistance) {
            best = q;
            bestDistance = platform::Distance(q, point);
        }
    }
    EXPECT_EQ(samples, 1001);
    return best;
}

TEST(MathUtilityTest, ClosestPointInLineEqualsTheSampledWalk) {
    // The scan narrows to the samples near the exact minimum: points on the segment (near ties between
    // neighbouring samples), short and zero-length segments, far points, far-off coordinates.
    platform::Random random(3);
    // The conditions below overlap, and later assignments win. For i = 46, 46 % 5 = 1 makes b a
    // tiny step from a, then 46 % 11 = 2 collapses the segment to a point.
    for (int i = 0; i < 1200; ++i) {
        const auto r = [&random](const float span) { return random.Range(-span, span); };
        // Near 100000, neighbouring floats are about 0.008 apart, so samples of a short segment
        // can round to the same coordinates.
        const Vec3 offset = i % 7 == 0 ? Vec3{r(1e5f), 0, r(1e5f)} : Vec3{};
        const Vec3 a = offset + Vec3{r(20), r(1), r(20)};
        Vec3 b = i % 3 == 0 ? Vec3{a.x, a.y, r(20)} : offset + Vec3{r(20), r(1), r(20)};
        if (i % 5 == 1) b = a + Vec3{r(1e-3f), 0, r(1e-3f)};
        if (i % 11 == 2) b = a;
        Vec3 p = offset + Vec3{r(25), r(1), r(25)};
        if (i % 4 == 3) p = a + (b - a) * random.Range(-0.1f, 1.1f);
        if (i % 13 == 4) p = offset + Vec3{r(900), 0, r(900)};
        // Ignores the offset and reaches up to 5000 along x, so many of these points are beyond
        // the cut-off of 1000.
        if (i % 50 == 0) p = Vec3{r(5000), 0, 0};
        // Compared exactly, not within a tolerance: the narrowed scan has to pick the very sample
        // the full walk picks, ties included.
        EXPECT_EQ(MathUtility::GetClosestPointInLine(a, b, p), WalkClosestPoint(a, b, p)) << i;
    }
}

TEST(MathUtilityTest, ClosestPointToKeepsTheEarlierAndDefaultsToTheFirst) {
    const std::vector<Vec3> list{{5, 0, 0}, {1, 0, 0}, {-1, 0, 0}};
    // (1, 0, 0) and (-1, 0, 0) are equally near, so the one listed first stays.
    EXPECT_EQ(MathUtility::ClosestPointTo({0, 0, 0}, list), Vec3(1, 0, 0));
    // At a distance of 900, (1, 0, 0) is still the nearer point, yet the first entry comes back:
    // nothing that far off replaces the default.
    EXPECT_EQ(MathUtility::ClosestPointTo({0, 0, 900}, list), Vec3(5, 0, 0));
    const VertexList vertices{std::make_shared<Vertex>(Vec3{3, 0, 0}),
                              std::make_shared<Vertex>(Vec3{1, 0, 0})};
    EXPECT_EQ(MathUtility::ClosestPointTo({0, 0, 0}, vertices), vertices[1]);
}

TEST(MathUtilityTest, OtherPointOfTriangleIsAQuarterTurn) {
    const Vec3 p = MathUtility::GetOtherPointOfTraingle({0, 0, 0}, {1, 0, 0});
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
    EXPECT_NEAR(p.z, 1.0f, 1e-6f);
}

TEST(MathUtilityTest, SortConvexChainsNearestNeighbours) {
    std::vector<Vec3> list{{0, 0, 0}, {10, 0, 0}, {1, 0, 0}, {5, 0, 0}};
    // Sorts in place and keeps the first point; each next one is the nearest left to the last
    // chosen: from 0 to 1, then 5 (4 away) before 10 (9 away).
    MathUtility::SortCovnvex(list);
    EXPECT_EQ(list, (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
}

TEST(MathUtilityTest, ValuesBetweenTakesTheShorterStretch) {
    const std::vector<int> data{0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(MathUtility::GetValuesBtween(1, 3, data), (std::vector<int>{1, 2, 3}));
    // When the shorter way wraps past the end, the larger index is left out and the smaller one
    // kept, whichever is passed first: 6 and 1 give 7, 0, 1, and 0 and 6 give 7, 0. A direct
    // stretch keeps both ends.
    EXPECT_EQ(MathUtility::GetValuesBtween(6, 1, data), (std::vector<int>{7, 0, 1}));
    EXPECT_EQ(MathUtility::GetValuesBtween(0, 6, data), (std::vector<int>{7, 0}));
    int a = 1, b = 2;
    MathUtility::Flip(a, b);
    EXPECT_EQ(a, 2);
}

TEST(GeometryTest, ConvexHullOfThreeIsTheListItselfOfTwoNothing) {
    auto three = std::make_shared<VertexList>(VertexList{std::make_shared<Vertex>(XZ(0, 0)),
                                                         std::make_shared<Vertex>(XZ(1, 0)),
                                                         std::make_shared<Vertex>(XZ(0, 1))});
    // Compares pointers: for three points the caller gets its own list back, so changing the
    // result changes the input.
    EXPECT_EQ(Geometry::GetConvexHull(three), three);
    auto two = std::make_shared<VertexList>(
        VertexList{std::make_shared<Vertex>(XZ(0, 0)), std::make_shared<Vertex>(XZ(1, 0))});
    EXPECT_EQ(Geometry::GetConvexHull(two), nullptr);
}

TEST(GeometryTest, ConvexHullWrapsTheOuterPoints) {
    VertexList pts;
    for (const Vec3& p : {XZ(0, 0), XZ(4, 0), XZ(2, 1), XZ(4, 4), XZ(1, 2), XZ(0, 4)})
        pts.push_back(std::make_shared<Vertex>(p));
    const VertexList corners{pts[0], pts[1], pts[3], pts[5]};
    const auto hull = Geometry::GetConvexHull(std::make_shared<VertexList>(pts));
    ASSERT_NE(hull, nullptr);
    ASSERT_EQ(hull->size(), 4u);
    // Corners are looked up by pointer, so the hull must reuse the given vertices, while its
    // starting corner and direction stay open. (2, 1) and (1, 2) lie inside and must be missing.
    for (const auto& c : corners) EXPECT_NE(std::find(hull->begin(), hull->end(), c), hull->end());
}

TEST(GeometryTest, RecordsSwapAndLinkByReference) {
    Triangle t(XZ(0, 0), XZ(1, 0), XZ(0, 1));
    const auto first = t.v1;
    t.ChangeOrientation();
    // The swap exchanges the pointers, so v2 now holds the same vertex object that v1 held, not a
    // copy.
    EXPECT_EQ(t.v2, first);
    EXPECT_EQ(Vertex(XZ(3, 4)).GetPos2D_XZ(), Vec2(3, 4));
}

}  // namespace
