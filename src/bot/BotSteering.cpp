/*
 * Turns the movement's state and the board into at most one drag per call. Think feeds the reader
 * each frame, then Decide acts normally once per target point and asks Choose for the direction: a
 * new excursion or the next edge point on the outline, FollowOrReturn off it. The route and the
 * trail last from one decision to the next and are emptied whenever the target lies on the
 * outline.
 */
#include "bot/BotSteering.h"

#include <algorithm>

#include "characters/EnemyControll.h"
#include "characters/PlayerControlle.h"
#include "characters/PlayerMovment.h"
#include "platform/math/Vec3.h"

namespace {
constexpr int kStandingRetry = 10;  // frames between two tries to get a standing character going
constexpr int kThreatLookAhead = 4;  // outline points looked ahead for the rival's cut
}  // namespace

void BotSteering::NewLevel() {
    reader_.Forget();
    route_.clear();
    trail_.clear();
    decidedFor_.reset();
    standingFrames_ = 0;
}

void BotSteering::SetBoldness(const float boldness) {
    const float b = std::clamp(boldness, 0.0f, 1.0f);
    // Margins start from fresh defaults on each call, so repeated calls do not add up. At boldness
    // 1 the rival margin is 2.5 - 1.5 = 1.0 and the reach 0, so a walk's duration no longer widens
    // that margin.
    const ExcursionPlanner::Settings careful;
    settings_.rivalReach = careful.rivalReach * (1.0f - b);
    settings_.rivalMargin = careful.rivalMargin - 1.5f * b;
    settings_.obstacleMargin = careful.obstacleMargin - 0.5f * b;
    settings_.trailMargin = careful.trailMargin - 0.5f * b;
}

std::optional<GridCell> BotSteering::Think(const PlayerControlle& player, const EnemyControll* rival,
                                           const float deltaTime) {
    // Runs before the early return, so the reader gets the frame's time even while the movement is
    // inactive.
    reader_.Track(deltaTime);
    const PlayerMovment* movement = player.movement.Get();
    if (!movement || !movement->IsActive()) return std::nullopt;
    return Decide(*movement, rival);
}

std::optional<GridCell> BotSteering::Decide(const PlayerMovment& movement, const EnemyControll* rival) {
    const GridCell target = GridCell::Of(movement.Target());
    // The counter is tested before it rises: the first standing frame clears the old decision at
    // once, then the 11th, the 21st and so on.
    if (movement.IsMoving()) {
        standingFrames_ = 0;
    } else if (standingFrames_++ % kStandingRetry == 0) {
        decidedFor_.reset();  // blocked: try again now and then
    }
    if (decidedFor_ == target || !movement.QueuedDirections().empty()) return std::nullopt;
    decidedFor_ = target;
    const GridCell heading = GridCell::Of(movement.CurrentDirection());
    const float eta = movement.speed > 0.0f
                          ? platform::Distance(movement.transform().Position(), movement.Target()) / movement.speed
                          : 0.0f;
    BoardView& view = reader_.Read(rival);
    // The floor keeps the planner's divisions by speed finite when the character's speed is zero.
    view.speed = std::max(movement.speed, 0.1f);
    const GridCell want = Choose(view, target, heading, eta);
    if (want == heading && movement.IsMoving()) return std::nullopt;
    return want;
}

GridCell BotSteering::Choose(const BoardView& view, const GridCell target, const GridCell heading, const float eta) {
    const ExcursionPlanner planner(view, settings_);
    if (!view.OnRing(target)) {
        // Recorded before the way home is searched, since that way must not cross this point
        // again.
        trail_.insert(target);
        return FollowOrReturn(planner, view, target, heading, eta);
    }
    route_.clear();
    trail_.clear();
    if (const auto plan = planner.BestExcursion(target, heading, eta)) return Take(*plan, target);
    const auto next = planner.AlongEdge(target, heading);
    // Walking on into the stretch the rival is about to cut off is a fall: step off the outline instead.
    if (next && ThreatAhead(planner, view, target, *next))
        if (const auto away = planner.BestExcursion(target, heading, eta, true)) return Take(*away, target);
    return next ? *next - target : heading;
}

bool BotSteering::ThreatAhead(const ExcursionPlanner& planner, const BoardView& view, GridCell at, GridCell next) {
    for (int i = 0; i < kThreatLookAhead; ++i) {
        if (view.Threatened(next)) return true;
        // The step just taken serves as the new heading, which carries the walk round corners
        // without doubling back.
        const auto after = planner.AlongEdge(next, next - at);
        if (!after) return false;
        at = next;
        next = *after;
    }
    return false;
}

GridCell BotSteering::Take(const Route& plan, const GridCell target) {
    route_.assign(plan.cells.begin(), plan.cells.end());
    // The planner returns no empty plan and its first cell is next to target, so this is a unit
    // direction.
    return route_.front() - target;
}

GridCell BotSteering::FollowOrReturn(const ExcursionPlanner& planner, const BoardView& view, const GridCell target,
                                     const GridCell heading, const float eta) {
    // With target (3,1) and a route of (3,1), (3,2), the first is dropped and the answer becomes
    // (0,1).
    if (!route_.empty() && route_.front() == target) route_.pop_front();
    const auto followable = [&] {
        return !route_.empty() && route_.front().Manhattan(target) == 1 && !(route_.front() - target == -heading) &&
               view.Walkable(route_.front());
    };
    const bool following = followable();
    if (following && planner.Safe({route_.begin(), route_.end()}, eta)) return route_.front() - target;
    // Off the plan, or the plan has turned unsafe: home the shortest way, unless that is no better.
    if (const auto back = planner.WayBack(target, heading, trail_, eta)) {
        // A plan that can still be followed gives way only to a route home that is no longer than
        // it or that passes Safe.
        if (!following || back->cells.size() <= route_.size() || planner.Safe(back->cells, eta))
            route_.assign(back->cells.begin(), back->cells.end());
    }
    if (followable()) return route_.front() - target;
    for (const GridCell d : {heading, heading.Turned(), -heading.Turned()})  // no way home: wander on
        if (view.Walkable(target + d) && !trail_.contains(target + d)) return d;
    return heading.Turned();
}
