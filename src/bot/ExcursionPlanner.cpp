/*
 * Searches the grid for walks that leave the outline and come back to it. BestExcursion builds
 * candidate shapes leg by leg and hands each to Consider, which scores it by the blocks Captured
 * counts and, only if it beats the best so far, runs the timed checks of Safe. WayBack is a
 * separate breadth-first search for a character already off the outline. All times are seconds
 * from now: eta until the starting point is reached, then one grid step per 1 / speed.
 */
#include "bot/ExcursionPlanner.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

using platform::Vec3;

namespace {

constexpr std::array<GridCell, 4> kDirections{{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

float PlanarDistance(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Distance in the plane from p to the segment a-b.
float SegmentDistance(const Vec3& p, const Vec3& a, const Vec3& b) {
    const float ex = b.x - a.x, ez = b.z - a.z;
    const float lengthSq = ex * ex + ez * ez;
    // A standing obstacle gives a segment of length zero; t = 0 then measures to the point a
    // instead of dividing by zero.
    float t = lengthSq > 0.0f ? ((p.x - a.x) * ex + (p.z - a.z) * ez) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return PlanarDistance(p, {a.x + ex * t, 0.0f, a.z + ez * t});
}

}  // namespace

bool ExcursionPlanner::ReturnLeg(const GridCell start, const GridCell step, const int limit,
                                 std::vector<GridCell>& cells) const {
    cells.clear();
    // The outline test comes before the open ground test, because an outline point never counts as
    // open ground. On success cells ends with the outline point; on failure it holds a partial leg
    // that callers must not use.
    for (int i = 1; i <= limit; ++i) {
        const GridCell c = start + step * i;
        cells.push_back(c);
        if (view_.OnRing(c)) return true;
        if (!OpenGround(c)) return false;
    }
    return false;
}

// The legs and the walk of each plan tried are built in the same few buffers, one plan after the other.
std::optional<Route> ExcursionPlanner::BestExcursion(const GridCell from, const GridCell heading,
                                                     const float eta, const bool escaping) const {
    std::optional<Route> best;
    float bestScore = 0.0f;
    std::vector<GridCell> outLeg, back, cells;
    for (const GridCell out : kDirections) {
        // The character cannot reverse on the spot, so the direction it came from is left out.
        if (out == -heading || !OpenGround(from + out)) continue;
        // A straight cut across to another part of the outline.
        if (ReturnLeg(from, out, settings_.maxDepth * 2, cells)) Consider(from, cells, eta, escaping, best, bestScore);
        outLeg.clear();
        for (int depth = 1; depth <= settings_.maxDepth; ++depth) {
            if (!OpenGround(from + out * depth)) break;  // the leg out crosses open ground only
            outLeg.push_back(from + out * depth);
            for (const GridCell side : {out.Turned(), -out.Turned()}) {
                for (int width = 1; width <= settings_.maxWidth; ++width) {
                    const GridCell corner = outLeg.back();
                    const GridCell sideEnd = corner + side * width;
                    if (view_.OnRing(sideEnd)) {  // the side leg meets the outline: a bent cut
                        cells.assign(outLeg.begin(), outLeg.end());
                        for (int i = 1; i <= width; ++i) cells.push_back(corner + side * i);
                        Consider(from, cells, eta, escaping, best, bestScore);
                        break;
                    }
                    if (!OpenGround(sideEnd)) break;
                    // The return may be up to maxDepth steps longer than the way out, as the
                    // outline beside the start can lie further back.
                    if (!ReturnLeg(sideEnd, -out, depth + settings_.maxDepth, back)) continue;
                    // From (0,0) with out (0,1), depth 2 and width 3 to the right, the walk is
                    // (0,1), (0,2), then (1,2), (2,2), (3,2), then back over (3,1) to an outline
                    // point at (3,0): 7 cells.
                    cells.assign(outLeg.begin(), outLeg.end());
                    for (int i = 1; i <= width; ++i) cells.push_back(corner + side * i);
                    cells.insert(cells.end(), back.begin(), back.end());
                    Consider(from, cells, eta, escaping, best, bestScore);
                }
            }
        }
    }
    return best;
}

void ExcursionPlanner::Consider(const GridCell from, const std::vector<GridCell>& cells, const float eta,
                                const bool escaping, std::optional<Route>& best, float& bestScore) const {
    // A walk that ends where it began encloses nothing and would leave the character where it was.
    if (cells.empty() || cells.back() == from) return;
    const int captured = Captured(from, cells);
    if (captured <= 0 && !escaping) return;
    // Blocks per step, with 4 added to the length so that very short walks do not win too easily:
    // 2 blocks in 7 cells score 2 / 11. When escaping, the extra 1 lets a walk that captures
    // nothing score above zero, and among such walks the shortest wins.
    const float score = (static_cast<float>(captured) + (escaping ? 1.0f : 0.0f)) / static_cast<float>(cells.size() + 4);
    // Safe is the costlier test and runs last, only for a plan that would become the best. On a
    // tie the earlier plan stays.
    if (score <= bestScore || !Safe(cells, eta)) return;
    bestScore = score;
    best = Route{cells, captured};
}

int ExcursionPlanner::Captured(const GridCell from, const std::vector<GridCell>& cells) const {
    const int i = view_.ringIndex.Get(from), j = view_.ringIndex.Get(cells.back());
    if (i < 0 || j < 0 || i == j) return 0;
    const int n = static_cast<int>(view_.ring.size());
    // The remainder can be negative in C++, so n is added before the second one. With n = 20, i =
    // 2 and j = 15, -13 becomes 7; that is no more than the 13 steps the other way, so the polygon
    // is closed through 16 .. 19, 0 and 1.
    const int forward = ((i - j) % n + n) % n;  // ring steps from the entry on to the exit
    const int stepDir = forward <= n - forward ? 1 : -1;
    std::vector<GridCell>& polygon = scratch_.polygon;
    polygon.assign(1, from);
    polygon.insert(polygon.end(), cells.begin(), cells.end());
    for (int k = (j + stepDir + n) % n; k != i; k = (k + stepDir + n) % n) polygon.push_back(view_.ring[k]);
    return CountInside(scratch_, view_.free);
}

// Points of the closed unit-step polygon strictly inside it, counted row by row among the free ones: a
// row's crossings of the polygon's upright edges pair up into runs, whose free points the set counts,
// less the polygon's own points on them.
int ExcursionPlanner::CountInside(Scratch& scratch, const CellSet& free) {
    const std::vector<GridCell>& polygon = scratch.polygon;
    int minZ = std::numeric_limits<int>::max(), maxZ = std::numeric_limits<int>::min();
    for (const GridCell& c : polygon) minZ = std::min(minZ, c.z), maxZ = std::max(maxZ, c.z);
    // The empty test must come first: without points minZ and maxZ keep their starting extremes
    // and the subtraction would overflow. Fewer than two rows apart, no row lies strictly between
    // them.
    if (polygon.empty() || maxZ - minZ < 2) return 0;
    const int rows = maxZ - minZ - 1;  // minZ + 1 .. maxZ - 1
    // Visits each upright edge within the inner rows, starting with the edge that closes the
    // polygon. An edge from z to z + 1 counts for row z only, so a side running through a row
    // crosses it once, not twice.
    const auto crossings = [&](const auto& visit) {
        const GridCell* a = &polygon.back();
        for (const GridCell& b : polygon) {
            if (a->x == b.x)
                for (int z = std::max(std::min(a->z, b.z), minZ + 1); z < std::min(std::max(a->z, b.z), maxZ); ++z)
                    visit(z - minZ - 1, b.x);
            a = &b;
        }
    };
    // The crossings by row (row r's are xs[start[r]] .. xs[start[r + 1]]), each row's by x.
    std::vector<int>& start = scratch.start;
    // A counting sort by row: the first pass counts each row's crossings one slot ahead, the
    // running sum turns the counts into offsets, and the second pass fills xs. The write positions
    // move in next, because runs still needs start unchanged.
    start.assign(static_cast<std::size_t>(rows) + 1, 0);
    crossings([&](const int row, int) { ++start[static_cast<std::size_t>(row) + 1]; });
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<int>& xs = scratch.xs;
    xs.resize(static_cast<std::size_t>(start.back()));
    std::vector<int>& next = scratch.next;
    next.assign(start.begin(), start.end() - 1);
    crossings([&](const int row, const int x) { xs[static_cast<std::size_t>(next[static_cast<std::size_t>(row)]++)] = x; });
    const auto runs = [&](const int row) {
        return std::pair{xs.begin() + start[static_cast<std::size_t>(row)], xs.begin() + start[static_cast<std::size_t>(row) + 1]};
    };
    int count = 0;
    for (int row = 0; row < rows; ++row) {
        const auto [first, last] = runs(row);
        std::sort(first, last);
        // Crossings 0 and 3 give the run 1 .. 2. Neighbouring or equal crossings give an empty
        // range, which counts as 0.
        for (auto x = first; last - x >= 2; x += 2) count += free.CountInRow(minZ + 1 + row, *x + 1, *(x + 1) - 1);
    }
    std::vector<GridCell>& on = scratch.on;  // the polygon's free points inside a run, once each
    on.clear();
    // A level edge can lie inside a run. Take a shape spanning x 0 .. 3 below row 2 and 0 .. 6
    // from it upward: row 2 has crossings 0 and 6, so 1 .. 5 are counted, but 3, 4 and 5 are on
    // the polygon. If all are free, 5 - 3 leaves 2.
    for (const GridCell& c : polygon) {
        if (c.z <= minZ || c.z >= maxZ) continue;
        const auto [first, last] = runs(c.z - minZ - 1);
        for (auto x = first; last - x >= 2; x += 2)
            if (*x < c.x && c.x < *(x + 1)) {
                if (free.contains(c)) on.push_back(c);
                break;
            }
    }
    const auto before = [](const GridCell& p, const GridCell& q) { return p.z != q.z ? p.z < q.z : p.x < q.x; };
    // Sorting brings equal points together, as unique needs; a point the polygon passes twice was
    // counted once and must be taken off once.
    std::sort(on.begin(), on.end(), before);
    return count - static_cast<int>(std::unique(on.begin(), on.end()) - on.begin());
}

float ExcursionPlanner::RivalDistance(const GridCell& c) const {
    // Without a rival the distance is the largest float, so no margin can fail.
    return view_.rivalInPlay ? PlanarDistance(view_.rival.position, c.Position()) : std::numeric_limits<float>::max();
}

bool ExcursionPlanner::ObstacleClear(const GridCell cell, const float at) const {
    const float t = std::min(at, settings_.lookAhead);
    for (const BoardView::Mover& o : view_.obstacles) {
        const Vec3 there = o.position + o.velocity * t;
        // The guess about the obstacle's place gets looser with time, so the margin grows by 0.25
        // per second: 1.3 becomes 1.8 at 2 seconds.
        if (PlanarDistance(there, cell.Position()) < settings_.obstacleMargin + 0.25f * t) return false;
        // Its present place must be clear as well, so a plan never relies on the obstacle moving
        // away.
        if (PlanarDistance(o.position, cell.Position()) < settings_.obstacleMargin) return false;
    }
    return true;
}

bool ExcursionPlanner::TrailClear(const GridCell& c, const float from, const float until) const {
    // Beyond lookAhead both times are cut to the same value, and the obstacle's way shrinks to its
    // last extrapolated point.
    const float a = std::min(from, settings_.lookAhead), b = std::min(until, settings_.lookAhead);
    for (const BoardView::Mover& o : view_.obstacles)
        if (SegmentDistance(c.Position(), o.position + o.velocity * a, o.position + o.velocity * b) <
            settings_.trailMargin)
            return false;
    return true;
}

bool ExcursionPlanner::Safe(const std::vector<GridCell>& cells, const float eta) const {
    const float end = eta + static_cast<float>(cells.size()) / view_.speed;
    // The rival's reach is taken for the whole walk and applied to every cell, since the trail
    // stays open until the end. With both speeds 4, default settings, eta 0 and 8 cells, end is 2
    // seconds and the distance kept is 2.5 + 0.35 * 4 * 2 = 5.3.
    const float rivalKeep = settings_.rivalMargin + settings_.rivalReach * view_.rivalSpeed * end;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const float at = eta + static_cast<float>(i + 1) / view_.speed;
        if (RivalDistance(cells[i]) < rivalKeep || view_.Threatened(cells[i])) return false;
        if (!ObstacleClear(cells[i], at)) return false;
        // The last cell is skipped: reaching it closes the trail, so it is never left exposed.
        if (i + 1 < cells.size() && !TrailClear(cells[i], at, end)) return false;
    }
    return true;
}

std::optional<GridCell> ExcursionPlanner::AlongEdge(const GridCell from, const GridCell heading) const {
    const int at = view_.ringIndex.Get(from);
    if (at < 0 || view_.ring.size() < 2) return std::nullopt;
    const int n = static_cast<int>(view_.ring.size());
    // The ring is closed: the remainder joins its last point to its first in both directions.
    const GridCell next = view_.ring[(at + 1) % n];
    const GridCell previous = view_.ring[(at + n - 1) % n];
    const bool nextOk = !(next - from == -heading), previousOk = !(previous - from == -heading);
    if (nextOk && previousOk) {  // arriving across the outline: keep on the side the heading favours
        if (next - from == heading) return next;
        if (previous - from == heading) return previous;
        const auto good = [&](const GridCell& c) { return ObstacleClear(c, 1.0f / view_.speed) && !view_.Threatened(c); };
        // Neither side continues the heading, so next wins unless it is obstructed or threatened
        // while previous is not.
        return good(next) || !good(previous) ? next : previous;
    }
    if (nextOk) return next;
    if (previousOk) return previous;
    // Both neighbours lie straight back, as at the tip of an outline that folds onto itself.
    return std::nullopt;
}

std::optional<Route> ExcursionPlanner::WayBack(const GridCell from, const GridCell heading, const CellSet& trail,
                                               const float eta) const {
    // The first search avoids obstacles and the rival's cut; only if it finds no way does the
    // second ignore both. The trail and the ban on turning straight back hold in both.
    for (const bool careful : {true, false}) {
        // Serves as the visited set and as the links for rebuilding the route; the start points to
        // itself.
        std::unordered_map<GridCell, GridCell, GridCellHash> cameFrom;
        std::deque<std::pair<GridCell, int>> open{{from, 0}};
        cameFrom.emplace(from, from);
        while (!open.empty()) {
            const auto [cell, steps] = open.front();
            open.pop_front();
            // Cells leave the queue in order of steps, so the first outline point met is a nearest
            // one.
            if (view_.OnRing(cell) && !(cell == from) && (!careful || !view_.Threatened(cell))) {
                Route route;
                for (GridCell c = cell; !(c == from); c = cameFrom.at(c)) route.cells.push_back(c);
                std::reverse(route.cells.begin(), route.cells.end());
                return route;
            }
            for (const GridCell d : kDirections) {
                const GridCell next = cell + d;
                if ((cell == from && d == -heading) || cameFrom.contains(next) || trail.contains(next)) continue;
                if (!view_.Walkable(next)) continue;
                const float at = eta + static_cast<float>(steps + 1) / view_.speed;
                // A cell refused here stays unmarked, so it can be tried again from another
                // neighbour with a later arrival time.
                if (careful && (!ObstacleClear(next, at) || view_.Threatened(next))) continue;
                cameFrom.emplace(next, cell);
                open.emplace_back(next, steps + 1);
            }
        }
    }
    return std::nullopt;
}
