#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bot/BoardView.h"
#include "bot/ExcursionPlanner.h"

namespace {

using platform::Vec3;

// A w x d board of free blocks, its outline on the border, the rival far away in the top-right corner.
BoardView Board(const int w, const int d) {
    BoardView view;
    view.SetRing({{0, 0, 0}, {static_cast<float>(w), 0, 0}, {static_cast<float>(w), 0, static_cast<float>(d)},
                  {0, 0, static_cast<float>(d)}});
    for (int x = 0; x <= w; ++x)
        for (int z = 0; z <= d; ++z) view.free.insert({x, z});
    view.rivalInPlay = true;
    view.rival.position = {static_cast<float>(w), 0, static_cast<float>(d)};
    return view;
}

std::vector<GridCell> Walk(GridCell from, const std::vector<std::pair<GridCell, int>>& legs) {
    std::vector<GridCell> cells;
    for (const auto& [step, count] : legs)
        for (int i = 0; i < count; ++i) cells.push_back(from = from + step);
    return cells;
}

TEST(BoardViewTest, TheRingHasEveryGridPointOfTheOutlineOnce) {
    const BoardView view = Board(4, 3);
    EXPECT_EQ(view.ring.size(), 14u);
    EXPECT_TRUE(view.OnRing({2, 0}));
    EXPECT_TRUE(view.OnRing({4, 2}));
    EXPECT_FALSE(view.OnRing({2, 1}));
    for (std::size_t i = 0; i < view.ring.size(); ++i)
        EXPECT_EQ(view.ring[i].Manhattan(view.ring[(i + 1) % view.ring.size()]), 1) << i;
}

TEST(ExcursionPlannerTest, CountsTheBlocksStrictlyInsideTheShorterPiece) {
    const BoardView view = Board(10, 14);
    const ExcursionPlanner planner(view, {});
    struct Case {
        const char* name;
        GridCell from;
        std::vector<std::pair<GridCell, int>> legs;
        int captured;
    };
    const std::vector<Case> cases{
        {"box 3 out, 4 along", {2, 0}, {{{0, 1}, 3}, {{1, 0}, 4}, {{0, -1}, 3}}, 2 * 3},
        {"one wide takes nothing", {2, 0}, {{{0, 1}, 3}, {{1, 0}, 1}, {{0, -1}, 3}}, 0},
        {"a cut across keeps the smaller side", {0, 3}, {{{1, 0}, 10}}, 9 * 2},
        {"a bent cut round a corner", {7, 0}, {{{0, 1}, 2}, {{1, 0}, 3}}, 2 * 1},
    };
    for (const Case& c : cases) EXPECT_EQ(planner.Captured(c.from, Walk(c.from, c.legs)), c.captured) << c.name;
}

// The free points strictly inside a closed unit-step polygon, point by point: off the polygon, with an
// odd number of its upright edges to the left on the point's row (an edge holds its lower end's row).
int InsideByParity(const std::vector<GridCell>& polygon, const CellSet& free) {
    const CellSet boundary(polygon.begin(), polygon.end());
    const auto [lo, hi] = BoundsOf(polygon.begin(), polygon.end());
    int count = 0;
    for (int z = lo.z; z <= hi.z; ++z)
        for (int x = lo.x; x <= hi.x; ++x) {
            if (boundary.contains({x, z}) || !free.contains({x, z})) continue;
            int left = 0;
            for (std::size_t i = 0; i < polygon.size(); ++i) {
                const GridCell& a = polygon[i];
                const GridCell& b = polygon[(i + 1) % polygon.size()];
                left += a.x == b.x && a.x < x && std::min(a.z, b.z) == z && a.z != b.z;
            }
            count += left % 2;
        }
    return count;
}

// Excursions of several shapes and sizes from the bottom edge back to it, over boards with holes: the
// count matches the one taken point by point over the piece they close off along the bottom edge (a
// walk that runs over its own points counts each once).
TEST(ExcursionPlannerTest, CountsTheSameAsPointByPointOverBoardsWithHoles) {
    using Legs = std::vector<std::pair<GridCell, int>>;
    const GridCell up{0, 1}, down{0, -1}, right{1, 0}, left{-1, 0};
    std::mt19937 random(7);
    const auto pick = [&](const int lo, const int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int trial = 0; trial < 60; ++trial) {
        BoardView view = Board(16, 14);
        view.free.clear();
        for (int x = 0; x <= 16; ++x)
            for (int z = 0; z <= 14; ++z)
                if (pick(0, 3) > 0) view.free.insert({x, z});
        const int depth = pick(2, 8), a = pick(1, 3), b = pick(1, depth - 1), c = pick(1, 3), e = pick(1, 3);
        const std::vector<Legs> shapes{
            {{up, depth}, {right, a + c + e}, {down, depth}},                                       // a box
            {{up, depth}, {right, a}, {down, b}, {right, c}, {up, b}, {right, e}, {down, depth}},   // notched on top
            {{up, depth - b}, {right, a}, {up, b}, {right, c + e}, {down, depth}},                  // a step up
            {{up, depth}, {right, a}, {down, depth - b}, {right, c + e}, {down, b}},                 // a step down
            {{up, 2}, {right, 3}, {up, 1}, {left, 2}, {down, 1}, {right, 3}, {down, 2}},             // over itself
        };
        const Legs& legs = shapes[static_cast<std::size_t>(trial) % shapes.size()];
        const GridCell from{pick(1, 4), 0};
        const std::vector<GridCell> cells = Walk(from, legs);
        ASSERT_EQ(cells.back().z, 0) << trial;
        std::vector<GridCell> polygon{from};
        polygon.insert(polygon.end(), cells.begin(), cells.end());
        for (int x = cells.back().x - 1; x > from.x; --x) polygon.push_back({x, 0});  // the bottom edge back
        EXPECT_EQ(ExcursionPlanner(view, {}).Captured(from, cells), InsideByParity(polygon, view.free)) << trial;
    }
}

TEST(ExcursionPlannerTest, PlansACaptureThatEndsOnTheOutlineAndNeverTurnsStraightBack) {
    const BoardView view = Board(10, 14);
    const auto plan = ExcursionPlanner(view, {}).BestExcursion({3, 0}, {1, 0}, 0.0f);
    ASSERT_TRUE(plan);
    EXPECT_GT(plan->captured, 0);
    EXPECT_TRUE(view.OnRing(plan->cells.back()));
    GridCell at{3, 0};
    for (std::size_t i = 0; i < plan->cells.size(); ++i) {
        EXPECT_EQ(at.Manhattan(plan->cells[i]), 1);
        if (i + 1 < plan->cells.size()) {
            EXPECT_FALSE(view.OnRing(plan->cells[i])) << "touches the outline early";
        }
        at = plan->cells[i];
    }
    EXPECT_FALSE(plan->cells.front() == (GridCell{2, 0}));
}

TEST(ExcursionPlannerTest, NoExcursionWhereTheRivalOrAnObstacleIsClose) {
    struct Case {
        const char* name;
        Vec3 rival;
        std::vector<BoardView::Mover> obstacles;
    };
    const std::vector<Case> cases{
        {"rival beside the start", {3, 0, 2}, {}},
        {"ball on the start", {10, 0, 14}, {{{3, 0.6f, 1}, {}}}},
        {"ball rolling onto the start", {10, 0, 14}, {{{7, 0.6f, 1}, {-3, 0, 0}}}},
    };
    for (const Case& c : cases) {
        BoardView view = Board(6, 6);
        view.rival.position = c.rival;
        view.obstacles = c.obstacles;
        ExcursionPlanner::Settings tight;
        tight.maxDepth = 2;
        tight.maxWidth = 2;
        EXPECT_FALSE(ExcursionPlanner(view, tight).BestExcursion({3, 0}, {1, 0}, 0.0f)) << c.name;
    }
}

TEST(ExcursionPlannerTest, TheRivalsThreatenedCutIsNoPlaceToWalkInto) {
    BoardView view = Board(10, 14);
    view.rival.position = {3, 0, 3};
    view.SetRivalCut({0, 0, 3}, {{3, 0, 3}});
    EXPECT_TRUE(view.Threatened({0, 2}));
    EXPECT_TRUE(view.Threatened({2, 0}));
    EXPECT_FALSE(view.Threatened({8, 0}));
    const ExcursionPlanner planner(view, {});
    EXPECT_EQ(planner.AlongEdge({0, 8}, {0, 1}), (GridCell{0, 9}));
    // Arriving at the left edge from inside, just above the cut: of the two ways along, the one away from it.
    EXPECT_EQ(planner.AlongEdge({0, 5}, {-1, 0}), (GridCell{0, 6}));
    EXPECT_EQ(planner.AlongEdge({0, 9}, {-1, 0}), (GridCell{0, 8}));  // far from it, the outline's own way
}

TEST(ExcursionPlannerTest, TheWayBackCrossesNoTrailAndEndsOnTheOutline) {
    const BoardView view = Board(8, 8);
    ExcursionPlanner::CellSet trail;
    for (int z = 1; z <= 4; ++z) trail.insert({4, z});  // walked up from (4, 0) to (4, 4)
    const auto back = ExcursionPlanner(view, {}).WayBack({4, 4}, {0, 1}, trail, 0.0f);
    ASSERT_TRUE(back);
    EXPECT_TRUE(view.OnRing(back->cells.back()));
    for (const GridCell& c : back->cells) EXPECT_FALSE(trail.contains(c));
    EXPECT_EQ(back->cells.size(), 4u);  // on to the top edge or off to a side: four steps either way
}

}  // namespace
