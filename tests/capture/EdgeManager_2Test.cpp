/*
 * Exercises the outline manager on a 10 x 10 square: building the ring from corner markers,
 * cutting it with SplitEdge and finding the nearest segment. Two structures are checked together
 * throughout: points, the ring itself, and lines, the records with their scene objects, which can
 * outnumber the points after a cut. BoardFixture builds and wakes the manager, and each test then
 * calls it directly. The remaining tests cover failing cuts, an empty outline and the small ring
 * helpers.
 */
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "capture/EdgeManager_2.h"
#include "capture/MathUtility.h"
#include "platform/scene/SceneObject.h"

using platform::Vec3;

namespace {

Vec3 XZ(const float x, const float z) {
    return {x, 0.0f, z};
}

// Edge i runs from corner i to corner i + 1: bottom, right, top, left. The tests below rely on
// this numbering.
const std::vector<Vec3> kSquare{XZ(0, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)};

// Projections are sampled, so split points sit a few thousandths off the round values at most.
void ExpectRing(const std::vector<Vec3>& actual, const std::vector<Vec3>& expected) {
    // A fatal assertion leaves only this helper, not the calling test. Here it keeps the loop from
    // indexing past a shorter ring. Points are compared by index, so the starting point and
    // direction of a ring matter as well as its shape.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 0.005f) << "point " << i;
        EXPECT_EQ(actual[i].y, 0.0f) << "point " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, 0.005f) << "point " << i;
    }
}

// Every active record matches its ring segment exactly, and its object lies on that segment.
void ExpectSegmentsCoverRing(const EdgeManager_2& edge) {
    const auto& pts = edge.points;
    ASSERT_GE(edge.lines.size(), pts.size());
    for (std::size_t i = 0; i < edge.lines.size(); ++i) {
        const Line& line = edge.lines[i];
        ASSERT_TRUE(line.lineTransform);
        const platform::SceneObject& object = *line.lineTransform;
        // The list of records does not shrink with the ring, so those past the last point must be
        // switched off.
        if (i >= pts.size()) {
            EXPECT_FALSE(object.ActiveSelf()) << "surplus record " << i;
            continue;
        }
        // The modulo closes the ring: the last record runs back to point 0.
        const Vec3 a = pts[i], b = pts[(i + 1) % pts.size()];
        EXPECT_TRUE(object.ActiveSelf()) << i;
        EXPECT_EQ(line.from, a) << i;
        EXPECT_EQ(line.to, b) << i;
        const Vec3 mid = object.transform().Position();
        EXPECT_NEAR(mid.x, (a.x + b.x) / 2, 1e-4f);
        EXPECT_NEAR(mid.z, (a.z + b.z) / 2, 1e-4f);
        // The object is longer than its segment by its own thickness, 0.1 at each end, so
        // neighbouring segments fill the corner between them. A side of 10 has length 10.2.
        EXPECT_NEAR(object.transform().LocalScale().z, platform::Distance(a, b) + 0.2f, 1e-4f);
        EXPECT_EQ(object.transform().LocalScale().x, 0.2f);
        const Vec3 forward = object.transform().Forward();
        const Vec3 d = (b - a).Normalized();
        EXPECT_NEAR(forward.x, d.x, 1e-4f);
        EXPECT_NEAR(forward.z, d.z, 1e-4f);
        EXPECT_EQ(object.Layer(), 8);
    }
}

// One cut and its outcome. The exit and enter points lie 0.3 off the outline, the path holds the
// turns between them, and both expected rings are written in the exact order SplitEdge produces.
struct SplitCase {
    std::string name;
    Vec3 exit;
    std::vector<Vec3> path;
    Vec3 enter;
    std::vector<Vec3> captured;
    std::vector<Vec3> outline;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of a dump of
// the struct's bytes, so it must stay beside SplitCase.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitExampleTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitExampleTest, CapturesTheShorterPieceAndRebuildsTheSegments) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    const SplitCase& c = GetParam();
    // SplitEdge takes the path by non-const reference and changes it, while the test parameter is
    // const, so it works on a copy.
    std::vector<Vec3> path = c.path;
    const auto captured = edge.SplitEdge(path, HitInfo{c.exit, c.enter});
    ASSERT_TRUE(captured.has_value());
    ExpectRing(*captured, c.captured);
    ExpectRing(edge.points, c.outline);
    ExpectSegmentsCoverRing(edge);
}

// The piece with the shorter perimeter is captured. In corner_piece that is 3 + 2 + 3 + 2 = 10
// against 40; in across_the_board it is 34 against 40, although the captured piece has the larger
// area. Walking the pocket backwards reverses the captured ring but leaves the same outline. An
// empty path still adds its two split points to the outline. The case names become test names, so
// they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Square, SplitExampleTest,
    ::testing::Values(
        SplitCase{"corner_piece",
                  XZ(2, 0.3f),
                  {XZ(2, 3)},
                  XZ(0.3f, 3),
                  {XZ(0, 3), XZ(0, 0), XZ(2, 0), XZ(2, 3)},
                  {XZ(2, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10), XZ(0, 3), XZ(2, 3)}},
        SplitCase{"pocket",
                  XZ(2, 0.3f),
                  {XZ(2, 3), XZ(4, 3)},
                  XZ(4, 0.3f),
                  {XZ(2, 0), XZ(2, 3), XZ(4, 3), XZ(4, 0)},
                  {XZ(0, 0), XZ(2, 0), XZ(2, 3), XZ(4, 3), XZ(4, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)}},
        SplitCase{"pocket_the_other_way",
                  XZ(4, 0.3f),
                  {XZ(4, 3), XZ(2, 3)},
                  XZ(2, 0.3f),
                  {XZ(4, 0), XZ(4, 3), XZ(2, 3), XZ(2, 0)},
                  {XZ(0, 0), XZ(2, 0), XZ(2, 3), XZ(4, 3), XZ(4, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)}},
        SplitCase{"across_the_board",
                  XZ(2, 0.3f),
                  {XZ(2, 9)},
                  XZ(9.7f, 9),
                  {XZ(2, 0), XZ(10, 0), XZ(10, 9), XZ(2, 9)},
                  {XZ(10, 9), XZ(10, 10), XZ(0, 10), XZ(0, 0), XZ(2, 0), XZ(2, 9)}},
        SplitCase{"empty_path",
                  XZ(2, 0.3f),
                  {},
                  XZ(4, 0.3f),
                  {XZ(2, 0), XZ(4, 0)},
                  {XZ(0, 0), XZ(2, 0), XZ(4, 0), XZ(10, 0), XZ(10, 10), XZ(0, 10)}}),
    [](const auto& param) { return param.param.name; });

TEST(EdgeManager_2Test, StartingOutlineTakesTheMarkersAtTheOutlineHeight) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    EXPECT_EQ(EdgeManager_2::Instance.Get(), &edge);
    EXPECT_EQ(edge.points, kSquare);  // markers stand at y = 3; the outline at pointsHight 0
    ASSERT_EQ(edge.lines.size(), 4u);
    ExpectSegmentsCoverRing(edge);
}

TEST(EdgeManager_2Test, AMissingCornerMarkerIsLeftOutAndSaid) {
    platform::LogCapture log;
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    edge.edgesPoints[1].Reset();
    // Called by hand, because the fixture already woke the manager while all four markers were
    // present.
    edge.Awake();  // builds the outline again from the list with a gap
    EXPECT_EQ(edge.points.size(), 3u);
    EXPECT_TRUE(log.Contains("EdgeManager_2: corner marker 1 of edgesPoints is missing; the outline leaves it out"));
}

TEST(EdgeManager_2Test, SurplusRecordsGoInactiveAndKeepTheirPoints) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    std::vector<Vec3> path{XZ(2, 3)};
    ASSERT_TRUE(edge.SplitEdge(path, HitInfo{XZ(2, 0.3f), XZ(0.3f, 3)}));
    // The corner cut turns 4 points into 6, so two records are added. Record 5, the closing side
    // from (2, 3) to (2, 0), is copied to compare after the next cut.
    ASSERT_EQ(edge.lines.size(), 6u);
    const Line oldFifth = edge.lines[5];

    std::vector<Vec3> none;  // a straight cut at x = 4; the western piece is shorter
    // The western piece measures 4 + 7 + 2 + 3 + 2 + 10 = 28 and the eastern one 6 + 10 + 6 + 10 =
    // 32. The ring drops to 4 points, which leaves records 4 and 5 as surplus.
    const auto captured = edge.SplitEdge(none, HitInfo{XZ(4, 0.3f), XZ(4, 9.7f)});
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->size(), 6u);
    ExpectRing(edge.points, {XZ(4, 0), XZ(10, 0), XZ(10, 10), XZ(4, 10)});
    ASSERT_EQ(edge.lines.size(), 6u);
    EXPECT_EQ(edge.lines[5].from, oldFifth.from);
    EXPECT_EQ(edge.lines[5].to, oldFifth.to);
    ExpectSegmentsCoverRing(edge);
}

TEST(EdgeManager_2Test, NearestSegmentSearchSkipsTheSurplusRecords) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    std::vector<Vec3> path{XZ(2, 3)};
    ASSERT_TRUE(edge.SplitEdge(path, HitInfo{XZ(2, 0.3f), XZ(0.3f, 3)}));
    std::vector<Vec3> none;
    ASSERT_TRUE(edge.SplitEdge(none, HitInfo{XZ(4, 0.3f), XZ(4, 9.7f)}));
    // Record 5 still holds the old side (2, 3)-(2, 0), right under this point; it is not the outline.
    ASSERT_EQ(edge.lines[5].from, XZ(2, 3));
    Line found;
    // The point lies at distance 0 from the surplus record and 2 from the live side at x = 4, so a
    // search over all the records would give x = 2.
    const Vec3 closest = edge.GetClosestLineTo(XZ(2, 1), found);
    EXPECT_NEAR(closest.x, 4.0f, 1e-3f);
    EXPECT_NEAR(closest.z, 1.0f, 1e-2f);
    EXPECT_EQ(found.lineTransform, edge.lines[3].lineTransform);  // (4, 10)-(4, 0)

    // So a split near the dead side cuts the live one instead of failing.
    std::vector<Vec3> cut{XZ(5, 1)};
    const auto captured = edge.SplitEdge(cut, HitInfo{XZ(2, 1), XZ(5, 0.3f)});
    ASSERT_TRUE(captured);
    // The exit lands on (4, 1) and the enter point on (5, 0), which cuts off a unit square with
    // perimeter 4.
    ExpectRing(*captured, {XZ(4, 1), XZ(4, 0), XZ(5, 0), XZ(5, 1)});
}

// The search passes over segments that cannot hold the nearest sample; what it finds must be what
// sampling every active segment in order finds: the first of the nearest samples, to the bit. Near ties
// (a regular polygon's centre, a square's) and far coordinates are where a pass-over could go wrong.
TEST(EdgeManager_2Test, NearestSegmentIsTheFirstNearestSampleOfEveryActiveSegment) {
    std::vector<Vec3> polygon;  // 48 corners on a circle far from the origin, on a quarter-unit grid
    for (int k = 0; k < 48; ++k) {
        const double angle = -2.0 * 3.14159265358979 * k / 48;
        // Quarter units are exact in a float of this size, so the corners carry no rounding error
        // of their own. The negative angle runs this ring the opposite way round from the square.
        polygon.push_back(XZ(std::round(4.0f * float(480 + 200 * std::cos(angle))) / 4.0f,
                             std::round(4.0f * float(480 + 200 * std::sin(angle))) / 4.0f));
    }
    struct Case {
        std::vector<Vec3> ring;
        std::vector<Vec3> points;
    };
    const std::vector<Case> cases{
        {kSquare, {XZ(5, 5), XZ(0, 0), XZ(10, 10), XZ(5, 0.001f), XZ(-3, 12), XZ(2000, 5)}},
        {polygon, {XZ(480, 480), XZ(480.125f, 479.875f), XZ(680, 480), XZ(480, 280), XZ(100, 900), XZ(3000, -40)}}};
    std::uint32_t seed = 12345;
    // A small generator written out here, so the points are the same with every standard library.
    // Unsigned overflow wraps by definition, and the shift leaves 24 bits, which a float holds
    // exactly, giving values from 0 up to but not including 1.
    const auto next = [&] { return float((seed = seed * 1664525u + 1013904223u) >> 8) / float(1 << 24); };
    for (const Case& c : cases) {
        BoardFixture board;
        EdgeManager_2& edge = board.BuildOutline(c.ring);
        std::vector<Vec3> points = c.points;
        for (int k = 0; k < 60; ++k) {  // and points spread over and around the ring
            const Vec3 a = c.ring[std::size_t(k) % c.ring.size()], b = c.ring[(std::size_t(k) * 7 + 3) % c.ring.size()];
            // Runs from -0.2 to just under 1.2, so some points fall beyond the ends of the line
            // between the two corners. The added offsets then move them up to half a unit to
            // either side.
            const float t = next() * 1.4f - 0.2f;
            points.push_back(XZ(a.x + (b.x - a.x) * t + next() - 0.5f, a.z + (b.z - a.z) * t + next() - 0.5f));
        }
        for (const Vec3& p : points) {
            std::size_t expected = 0;
            Vec3 nearest = MathUtility::GetClosestPointInLine(edge.lines[0].from, edge.lines[0].to, p);
            // Goes by the number of points, not records, so surplus records would stay out of the
            // reference search.
            for (std::size_t i = 1; i < edge.points.size(); ++i) {
                const Vec3 cand = MathUtility::GetClosestPointInLine(edge.lines[i].from, edge.lines[i].to, p);
                // The strict comparison keeps the earlier segment on a tie, which is the rule
                // GetClosestLineTo has to match.
                if (platform::Distance(nearest, p) > platform::Distance(cand, p)) {
                    expected = i;
                    nearest = cand;
                }
            }
            Line found;
            const Vec3 closest = edge.GetClosestLineTo(p, found);
            EXPECT_EQ(found.lineTransform, edge.lines[expected].lineTransform) << p.x << ", " << p.z;
            // Compared exactly, with no tolerance: the search must return the same sample, not
            // merely one as near.
            EXPECT_EQ(closest, nearest) << p.x << ", " << p.z;
        }
    }
}

TEST(EdgeManager_2Test, AFailedSplitLeavesOutlineAndSegmentsAsTheyWere) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    // The ring no longer holds the end of record 0, so the cut cannot be placed.
    edge.points[1] = XZ(10, 0.5f);
    // Taken after the corner was moved, so the check below is against the altered ring and not the
    // square.
    const std::vector<Vec3> pointsBefore = edge.points;
    std::vector<Vec3> poses;
    for (const Line& l : edge.lines) poses.push_back(l.lineTransform->transform().Position());

    std::vector<Vec3> path{{2, 5, 3}};
    EXPECT_FALSE(edge.SplitEdge(path, HitInfo{XZ(2, 0.3f), XZ(0.3f, 3)}).has_value());
    EXPECT_EQ(edge.points, pointsBefore);
    ASSERT_EQ(edge.lines.size(), 4u);
    for (std::size_t i = 0; i < edge.lines.size(); ++i) {
        EXPECT_EQ(edge.lines[i].lineTransform->transform().Position(), poses[i]);
        // Only the ring was altered, so the records still start at the square's corners.
        EXPECT_EQ(edge.lines[i].from, kSquare[i]);
    }
    EXPECT_EQ(path, (std::vector<Vec3>{XZ(2, 3)}));  // heights are set; the order is kept
}

// With no segments to search, the two calls report it differently: SplitEdge returns an empty
// result, while GetClosestLineTo throws, so a direct caller must make sure the outline has
// segments.
TEST(EdgeManager_2Test, AnOutlineWithoutCornersFailsEverySplit) {
    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline({});
    std::vector<Vec3> path{XZ(1, 1)};
    EXPECT_FALSE(edge.SplitEdge(path, HitInfo{XZ(0, 0), XZ(1, 0)}).has_value());
    EXPECT_TRUE(edge.lines.empty());
    Line found;
    EXPECT_THROW(edge.GetClosestLineTo(XZ(1, 1), found), std::out_of_range);
}

TEST(EdgeManager_2Test, PerimeterRangeAndNeighbours) {
    EXPECT_EQ(EdgeManager_2::CalculeDistance({}), 0.0f);
    EXPECT_EQ(EdgeManager_2::CalculeDistance({XZ(1, 1)}), 0.0f);
    EXPECT_EQ(EdgeManager_2::CalculeDistance(kSquare), 40.0f);
    // Starts with a stale point to show that the output is replaced, not appended to.
    std::vector<Vec3> range{XZ(9, 9)};
    EdgeManager_2::GetRangeClockWise(kSquare, 1, 2, range);
    EXPECT_EQ(range, (std::vector<Vec3>{XZ(10, 0), XZ(10, 10)}));
    EdgeManager_2::GetRangeClockWise(kSquare, 3, 0, range);
    EXPECT_EQ(range, (std::vector<Vec3>{XZ(0, 10), XZ(0, 0)}));
    // Both ends are included and the walk wraps past the last index. Equal indices mean a full
    // turn, so the start appears twice: 5 points from a ring of 4.
    EdgeManager_2::GetRangeClockWise(kSquare, 2, 2, range);
    EXPECT_EQ(range, (std::vector<Vec3>{XZ(10, 10), XZ(0, 10), XZ(0, 0), XZ(10, 0), XZ(10, 10)}));

    BoardFixture board;
    EdgeManager_2& edge = board.BuildOutline(kSquare);
    const platform::SceneObject* s0 = edge.lines[0].lineTransform.Get();
    const platform::SceneObject* s1 = edge.lines[1].lineTransform.Get();
    const platform::SceneObject* s2 = edge.lines[2].lineTransform.Get();
    // Sides 0 and 1 meet at (10, 0), while 0 and 2 are opposite sides with no common corner.
    EXPECT_TRUE(edge.CheckNeigbors(s0, s1));
    EXPECT_FALSE(edge.CheckNeigbors(s0, s2));
    EXPECT_EQ(edge.GetLineWithTransform(s2).from, kSquare[2]);
    // A null object yields the record that starts at corner 0, so the result alone does not tell a
    // miss from a match on the first segment.
    EXPECT_EQ(edge.GetLineWithTransform(nullptr).from, kSquare[0]);
}

}  // namespace
