#pragma once

#include <optional>
#include <vector>

#include "bot/BoardView.h"
#include "bot/GridCell.h"

// A planned walk over the grid: the points after the one it starts from, the last one on the outline.
struct Route {
    std::vector<GridCell> cells;
    int captured = 0;  // free blocks the walk is expected to take
};

// The bot's planning over a snapshot of the board. An excursion is a box walked from a point of the
// outline: out into free ground, along, and back to the outline (or a straight or bent cut across to
// another part of it). Plans are kept that the rival and the obstacles are not expected to touch while
// the trail is open; of those the one taking most blocks per step wins.
class ExcursionPlanner {
public:
    using CellSet = ::CellSet;

    struct Settings {
        int maxDepth = 7;               // grid steps out from the outline
        int maxWidth = 9;               // grid steps along it
        float rivalMargin = 2.5f;       // world units kept from the rival at any time
        float rivalReach = 0.35f;       // × the distance the rival runs while the trail is open
        float obstacleMargin = 1.3f;    // world units between the player and an obstacle
        float trailMargin = 0.9f;       // between an obstacle's way and a trail point
        float lookAhead = 2.0f;         // seconds an obstacle's way is extrapolated
    };

    ExcursionPlanner(const BoardView& view, const Settings& settings) : view_(view), settings_(settings) {}

    // The best safe excursion from a point of the outline the player reaches in eta seconds, moving
    // along heading (it cannot turn straight back); nothing when none is safe and worth it.
    // Escaping, a plan that takes nothing will do, so long as it leads away from the rival's cut.
    std::optional<Route> BestExcursion(GridCell from, GridCell heading, float eta, bool escaping = false) const;
    // The next point along the outline from a point of it, not straight back.
    std::optional<GridCell> AlongEdge(GridCell from, GridCell heading) const;
    // The shortest way back to the outline that crosses none of the trail, away from obstacles if it can.
    std::optional<Route> WayBack(GridCell from, GridCell heading, const CellSet& trail, float eta) const;
    // Whether the walk (after from, reached in eta seconds) keeps clear of the rival and the obstacles.
    bool Safe(const std::vector<GridCell>& cells, float eta) const;
    bool ObstacleClear(GridCell cell, float at) const;  // no obstacle expected near the player there then
    // Free blocks the walk from the outline point back onto the outline would take: those strictly inside
    // the piece with the shorter outline.
    int Captured(GridCell from, const std::vector<GridCell>& cells) const;

private:
    bool OpenGround(const GridCell& c) const { return view_.free.contains(c) && !view_.OnRing(c); }
    // A leg over open ground that ends on the outline, into cells; false when there is none.
    bool ReturnLeg(GridCell start, GridCell step, int limit, std::vector<GridCell>& cells) const;
    void Consider(GridCell from, const std::vector<GridCell>& cells, float eta, bool escaping,
                  std::optional<Route>& best, float& bestScore) const;
    struct Scratch {  // of Captured: a plan's polygon and its rows' crossings, kept from one plan to the next
        std::vector<GridCell> polygon, on;
        std::vector<int> start, xs, next;
    };
    static int CountInside(Scratch& scratch, const CellSet& free);
    float RivalDistance(const GridCell& c) const;
    bool TrailClear(const GridCell& c, float from, float until) const;

    const BoardView& view_;
    Settings settings_;
    mutable Scratch scratch_;
};
