/*
 * Makes random cuts on random boards and holds the results against slower checks written out here.
 * The first test walks a path across the outline, passes it to SplitEdge, then asks the grid for
 * the vertices of the captured piece; areas, ring shape and vertex ownership must agree after each
 * cut. The second test leaves the board out and compares FreeVertexIndex with a per-vertex inside
 * test. The order matters throughout: the expected vertices are worked out before the call that
 * takes them out of the free set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "BoardFixture.h"
#include "capture/FreeVertexIndex.h"
#include "capture/Geometry.h"
#include "platform/time/Random.h"

using platform::Vec3;

namespace {

Vec3 XZ(const float x, const float z) {
    return {x, 0.0f, z};
}

// Shoelace sum: each edge adds a.x * b.z - b.x * a.z, which totals twice the signed area, and the
// absolute value makes the winding irrelevant. A 2 x 2 square from the origin gives 0 + 4 + 4 + 0
// = 8, so 4.
double Area(const std::vector<Vec3>& ring) {
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec3& a = ring[i];
        const Vec3& b = ring[(i + 1) % ring.size()];
        twice += static_cast<double>(a.x) * b.z - static_cast<double>(b.x) * a.z;
    }
    return std::abs(twice) / 2.0;
}

// The sign tells on which side of the line from o to a the point b lies, and zero means all three
// are in line. With o (0, 0), a (1, 0) and b (0, 1) it is 1. Widening to double before subtracting
// keeps small differences.
double Cross(const Vec3& o, const Vec3& a, const Vec3& b) {
    return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.z) - o.z) -
           (static_cast<double>(a.z) - o.z) * (static_cast<double>(b.x) - o.x);
}

// Tests the bounding box alone, so the answer holds only for a p already known to be in line with
// a and b; SegmentsMeet checks for a zero cross product first.
bool OnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.z, b.z) <= p.z &&
           p.z <= std::max(a.z, b.z);
}

// Two segments cross properly when the ends of each lie strictly on opposite sides of the other.
// The zero cases after that catch an end resting on the other segment and overlaps along one line,
// so touching counts as meeting.
bool SegmentsMeet(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return (d1 == 0 && OnSegment(c, d, a)) || (d2 == 0 && OnSegment(c, d, b)) ||
           (d3 == 0 && OnSegment(a, b, c)) || (d4 == 0 && OnSegment(a, b, d));
}

// A closed ring with no zero-length edge in which no two non-adjacent edges meet.
bool IsSimpleRing(const std::vector<Vec3>& ring) {
    const std::size_t n = ring.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (ring[i] == ring[(i + 1) % n]) return false;
        for (std::size_t j = i + 2; j < n; ++j) {
            // The first and last edges share ring[0] and would be reported as meeting. Starting j
            // at i + 2 leaves out the other neighbours for the same reason.
            if (i == 0 && j == n - 1) continue;
            if (SegmentsMeet(ring[i], ring[(i + 1) % n], ring[j], ring[(j + 1) % n])) return false;
        }
    }
    return true;
}

double DistanceToRing(const std::vector<Vec3>& ring, const Vec3& p) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vec3& a = ring[i];
        const Vec3& b = ring[(i + 1) % ring.size()];
        const double abx = b.x - a.x, abz = b.z - a.z, apx = p.x - a.x, apz = p.z - a.z;
        const double len2 = abx * abx + abz * abz;
        // The projection is clamped to the edge, so beyond an end the distance is taken to that
        // end. A zero-length edge has no direction and is measured from a, which avoids dividing
        // by zero.
        const double t = len2 > 0 ? std::clamp((apx * abx + apz * abz) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(apx - abx * t, apz - abz * t));
    }
    return best;
}

// The exit and enter points lie 0.3 inside the outline, beside the grid points where the walk
// starts and ends. Those two grid points are not part of the path.
struct Excursion {
    Vec3 exit, enter;
    std::vector<Vec3> path;  // turn points
};

// A random rectilinear walk on grid points from one outline point, through the inside, to another.
class ExcursionMaker {
  public:
    // Keeps references to both arguments, so the outline must outlive the maker and stay unchanged
    // while it is in use.
    ExcursionMaker(const std::vector<Vec3>& outline, platform::Random& random)
        : outline_(outline), random_(random) {
        Bounds();
    }

    // Picks a random usable outline point, steps inward and walks until it meets the outline
    // again. Gives nothing if there is no start, the walk boxes itself in, it arrives too near a
    // corner, or 400 steps pass.
    std::optional<Excursion> Make() {
        std::vector<std::pair<int, int>> starts;
        for (int x = minX_; x <= maxX_; ++x)
            for (int z = minZ_; z <= maxZ_; ++z)
                if (Usable(x, z) && InwardDir(x, z) >= 0) starts.emplace_back(x, z);
        if (starts.empty()) return std::nullopt;
        const auto [sx, sz] =
            starts[static_cast<std::size_t>(random_.Range(0, static_cast<int>(starts.size())))];
        int dir = InwardDir(sx, sz);
        Excursion e;
        e.exit = XZ(sx + kDx[dir] * 0.3f, sz + kDz[dir] * 0.3f);
        std::set<std::pair<int, int>> visited{{sx, sz}};
        int x = sx, z = sz, steps = 0;
        for (int guard = 0; guard < 400; ++guard) {
            // Turns in about 3 of 10 steps, but not before the first one, which must lead inward.
            // Adding 1 or 3 modulo 4 is a quarter turn either way; reversing would need 2. The
            // turn is taken only into an open cell, so the blocked check below then passes and one
            // cell cannot add two turn points.
            if (steps > 0 && random_.Range(0, 10) < 3) {
                const int turn = (dir + (random_.Range(0, 2) == 0 ? 1 : 3)) % 4;
                if (Open(x + kDx[turn], z + kDz[turn], visited)) {
                    e.path.push_back(XZ(static_cast<float>(x), static_cast<float>(z)));
                    dir = turn;
                }
            }
            if (!Open(x + kDx[dir], z + kDz[dir], visited)) {
                const int left = (dir + 1) % 4, right = (dir + 3) % 4;
                const int turn = Open(x + kDx[left], z + kDz[left], visited) ? left : right;
                if (!Open(x + kDx[turn], z + kDz[turn], visited) || steps == 0) return std::nullopt;
                e.path.push_back(XZ(static_cast<float>(x), static_cast<float>(z)));
                dir = turn;
            }
            x += kDx[dir];
            z += kDz[dir];
            ++steps;
            if (OnOutline(x, z)) {
                if (!Usable(x, z)) return std::nullopt;
                // Steps back against the walking direction: arriving at (0, 3) while heading
                // towards -x gives (0.3, 3).
                e.enter = XZ(x - kDx[dir] * 0.3f, z - kDz[dir] * 0.3f);
                return e;
            }
            // Visited cells are closed to the walk, so the path cannot cross itself. The start is
            // in the set from the beginning, so the walk cannot end where it began.
            visited.insert({x, z});
        }
        return std::nullopt;
    }

  private:
    // Directions in quarter turns: 0 is +x, 1 is +z, 2 is -x, 3 is -z. The turn arithmetic in Make
    // relies on this order.
    static constexpr int kDx[4] = {1, 0, -1, 0};
    static constexpr int kDz[4] = {0, 1, 0, -1};

    // Rounds outwards, because split points can sit slightly off whole numbers. An empty outline
    // leaves each minimum above its maximum, so Make finds no start.
    void Bounds() {
        minX_ = minZ_ = 1 << 20;
        maxX_ = maxZ_ = -(1 << 20);
        for (const Vec3& p : outline_) {
            minX_ = std::min(minX_, static_cast<int>(std::floor(p.x)));
            maxX_ = std::max(maxX_, static_cast<int>(std::ceil(p.x)));
            minZ_ = std::min(minZ_, static_cast<int>(std::floor(p.z)));
            maxZ_ = std::max(maxZ_, static_cast<int>(std::ceil(p.z)));
        }
    }
    // The tolerance absorbs the small offsets that sampled split points leave in the outline after
    // earlier rounds.
    bool OnOutline(const int x, const int z) const { return DistanceToRing(outline_, XZ(x, z)) < 0.05; }
    bool Inside(const int x, const int z) const {
        return !OnOutline(x, z) && Geometry::IsPointInPolygonEvenOdd(outline_, XZ(x, z));
    }
    bool Open(const int x, const int z, const std::set<std::pair<int, int>>& visited) const {
        return !visited.contains({x, z}) && (Inside(x, z) || OnOutline(x, z));
    }
    // On the outline and away from its corners, so that the nearest segment is the one it stands on.
    bool Usable(const int x, const int z) const {
        if (!OnOutline(x, z)) return false;
        for (const Vec3& p : outline_)
            if (std::hypot(p.x - x, p.z - z) < 0.5) return false;
        return true;
    }
    // Gives the first direction whose neighbour is inside, or -1 when none is, as on a strip too
    // thin to hold an inside grid point.
    int InwardDir(const int x, const int z) const {
        for (int d = 0; d < 4; ++d)
            if (Inside(x + kDx[d], z + kDz[d])) return d;
        return -1;
    }

    const std::vector<Vec3>& outline_;
    platform::Random& random_;
    int minX_ = 0, maxX_ = 0, minZ_ = 0, maxZ_ = 0;
};

// A rectangle, or a rectangle with one corner notched out.
std::vector<Vec3> RandomBoard(platform::Random& random) {
    const float w = static_cast<float>(random.Range(6, 15)), h = static_cast<float>(random.Range(6, 15));
    if (random.Range(0, 2) == 0) return {XZ(0, 0), XZ(w, 0), XZ(w, h), XZ(0, h)};
    // The upper end of an integer range is excluded, so for w = 6 the notch starts at x = 2 or 3.
    // The arm left standing is at least 2 wide and the notch at least 3.
    const float nx = static_cast<float>(random.Range(2, static_cast<int>(w) - 2));
    const float nz = static_cast<float>(random.Range(2, static_cast<int>(h) - 2));
    return {XZ(0, 0), XZ(w, 0), XZ(w, nz), XZ(nx, nz), XZ(nx, h), XZ(0, h)};
}

TEST(CapturePropertyTest, RandomExcursionsKeepAreasRingsAndVerticesConsistent) {
    platform::Random random(20240605);
    int splits = 0;
    for (int boardIndex = 0; boardIndex < 80; ++boardIndex) {
        BoardFixture board;
        const std::vector<Vec3> corners = RandomBoard(random);
        EdgeManager_2& edge = board.BuildOutline(corners);
        GridManager& grid = board.grid();
        // Registered column by column, or row by row as a level's fill does (each row then one long run).
        const bool byRows = boardIndex % 2 == 1;
        for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 16; ++j) {
                const Vec3 p = byRows ? XZ(static_cast<float>(j), static_cast<float>(i))
                                      : XZ(static_cast<float>(i), static_cast<float>(j));
                // Points on the outline are admitted by distance, so that their registration does
                // not hang on how the even-odd test treats a boundary.
                if (DistanceToRing(corners, p) < 1e-6 || Geometry::IsPointInPolygonEvenOdd(corners, p))
                    grid.AddToGrid(p, nullptr);
            }
        const GridVertices all = grid.Vertices();
        std::set<const Vertex*> handedOut;

        for (int round = 0; round < 5; ++round) {
            // A copy, because SplitEdge rewrites edge.points, while the maker and the area
            // comparison need the ring from before the cut.
            const std::vector<Vec3> outline = edge.points;
            ExcursionMaker maker(outline, random);
            std::optional<Excursion> excursion = maker.Make();
            if (!excursion) continue;
            std::vector<Vec3> path = excursion->path;
            const auto captured = edge.SplitEdge(path, HitInfo{excursion->exit, excursion->enter});
            ASSERT_TRUE(captured) << "board " << boardIndex << " round " << round;
            ++splits;

            EXPECT_NEAR(Area(*captured) + Area(edge.points), Area(outline), 1e-3 * Area(outline))
                << "board " << boardIndex << " round " << round;
            EXPECT_TRUE(IsSimpleRing(edge.points)) << "board " << boardIndex << " round " << round;
            EXPECT_LE(EdgeManager_2::CalculeDistance(*captured), EdgeManager_2::CalculeDistance(edge.points));

            // What the piece holds by the inside test, then every other free vertex the cut left outside
            // the new outline, each in registration order.
            GridVertices plain, cutOff;
            // Must run before GetVertcisInsideShape, which removes the vertices it hands out from
            // the free set read here.
            for (const Vertex* v : grid.Vertices()) {
                if (Geometry::IsPointInPolygon(*captured, v->position))
                    plain.push_back(v);
                else if (!Geometry::IsNearPolygonEdge(edge.points, v->position) &&
                         !Geometry::IsPointInPolygonEvenOdd(edge.points, v->position))
                    cutOff.push_back(v);
            }
            plain.insert(plain.end(), cutOff.begin(), cutOff.end());
            const GridVertices fast = grid.GetVertcisInsideShape(*captured);
            EXPECT_EQ(fast, plain) << "board " << boardIndex << " round " << round;
            for (const Vertex* v : fast) EXPECT_TRUE(handedOut.insert(v).second) << "handed out twice";
        }
        std::set<const Vertex*> everyone = handedOut;
        // Free and handed-out vertices must split the starting set exactly. They are compared by
        // address, so two vertices at one position would still count as two.
        for (const Vertex* v : grid.Vertices()) EXPECT_TRUE(everyone.insert(v).second) << "free and handed out";
        EXPECT_EQ(everyone.size(), all.size());
        EXPECT_EQ(grid.ActiveBlocksCount() + static_cast<int>(handedOut.size()),
                  static_cast<int>(all.size()));
    }
    // Rounds without an excursion are skipped, so this asks that more than half of the 400
    // possible cuts really took place.
    EXPECT_GT(splits, 200);
}

// Off-grid positions near the edges of jittered pieces, duplicates, signed zeros and a non-finite one:
// the row index still takes exactly what the per-vertex test takes, in registration order.
TEST(CapturePropertyTest, IndexMatchesThePerVertexTestNearEdges) {
    platform::Random random(7);
    const float offsets[] = {0.0f, 0.004f, -0.004f, 0.0099f, -0.0101f, 0.015f, -0.021f, 0.3f};
    for (int round = 0; round < 200; ++round) {
        std::vector<Vec3> piece = RandomBoard(random);
        // Moves each corner by up to 3e-6, so the edges are no longer exactly aligned with the
        // axes.
        for (Vec3& p : piece)
            p = XZ(p.x + random.Range(-1.0f, 1.0f) * 3e-6f, p.z + random.Range(-1.0f, 1.0f) * 3e-6f);
        std::vector<Vec3> added;
        for (int i = 0; i < 150; ++i) {
            // Each pass adds one point near the corner's row and one near its column, so the
            // points gather around the lines of the edges, where the two tests could disagree.
            const Vec3& a = piece[static_cast<std::size_t>(random.Range(0, static_cast<int>(piece.size())))];
            const float ox = offsets[random.Range(0, 8)], oz = offsets[random.Range(0, 8)];
            added.push_back(XZ(std::round(a.x + random.Range(-3.0f, 3.0f)) + ox, a.z + oz));
            added.push_back(XZ(a.x + ox, std::round(a.z + random.Range(-3.0f, 3.0f)) + oz));
        }
        added.push_back(added.front());
        added.push_back(XZ(-0.0f, 0.0f));
        added.push_back(XZ(0.0f, -0.0f));
        // NaN compares false with every number, so it has no natural place in an index ordered by
        // coordinates.
        added.push_back(XZ(std::numeric_limits<float>::quiet_NaN(), 1.0f));
        // Shuffling separates registration order from position, so a result left in row order
        // would fail the comparison.
        std::shuffle(added.begin(), added.end(), std::minstd_rand(static_cast<unsigned>(round)));
        FreeVertexIndex shuffled;
        for (const Vec3& p : added) shuffled.Emplace(p, nullptr);

        GridVertices plain;
        for (const Vertex* v : shuffled.Vertices())
            if (Geometry::IsPointInPolygon(piece, v->position)) plain.push_back(v);
        GridVertices fast;
        shuffled.TakeInside(piece, fast);
        ASSERT_EQ(fast, plain) << "round " << round;
        EXPECT_EQ(shuffled.Count(), static_cast<int>(added.size() - plain.size()));
        GridVertices again;
        // The first call removed what it returned, so the same piece now holds nothing.
        shuffled.TakeInside(piece, again);
        EXPECT_TRUE(again.empty());
    }
}

}  // namespace
