#pragma once

#include <deque>
#include <optional>

#include "bot/BoardReader.h"
#include "bot/ExcursionPlanner.h"
#include "bot/GridCell.h"

class EnemyControll;
class PlayerControlle;
class PlayerMovment;

// Steers the player's character the way a finger would: it decides, as soon as the character sets off
// toward a grid point, which way to go on from that point, and answers with the drag that turns it there
// (the movement takes a queued direction at the next grid point). On the outline it walks on, or sets
// off on the best safe excursion; off it, it follows the plan, and goes home the shortest way when the
// plan turns unsafe.
class BotSteering {
public:
    explicit BotSteering(const platform::Engine& engine) : reader_(engine) {}

    void NewLevel();  // forgets the plan and the followed obstacles
    // Every frame in play: the drag to give this frame, as a unit grid direction, if any.
    std::optional<GridCell> Think(const PlayerControlle& player, const EnemyControll* rival, float deltaTime);
    void SetBoldness(float boldness);  // 0 careful .. 1 reckless: margins shrink as a level drags on

private:
    std::optional<GridCell> Decide(const PlayerMovment& movement, const EnemyControll* rival);
    GridCell Choose(const BoardView& view, GridCell target, GridCell heading, float eta);
    // Whether walking on along the outline runs into the rival's threatened cut within a few points.
    static bool ThreatAhead(const ExcursionPlanner& planner, const BoardView& view, GridCell at, GridCell next);
    GridCell Take(const Route& plan, GridCell target);  // the plan becomes the route; its first direction
    GridCell FollowOrReturn(const ExcursionPlanner& planner, const BoardView& view, GridCell target,
                            GridCell heading, float eta);

    BoardReader reader_;
    ExcursionPlanner::Settings settings_;
    std::deque<GridCell> route_;
    ExcursionPlanner::CellSet trail_;   // grid points walked off the outline in this excursion
    std::optional<GridCell> decidedFor_;  // the grid point the last decision was for
    int standingFrames_ = 0;
};
