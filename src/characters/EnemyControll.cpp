/*
 * Decides where the rival walks and when losing its ground kills it. Each Update either steers
 * toward the bulk, when the rival has gone too long without a capture, or counts down to the next
 * drag of the fixed cycle; both end in Drag, which feeds the movement as a finger would. Ground
 * checks arrive from the base class and compare the board's captures with groundSince. The
 * movement's footing link is shared state: a search may release it, and it has to be restored when
 * the steering ends.
 */
#include "characters/EnemyControll.h"
#include "capture/EreaManager.h"
#include "capture/GridManager.h"
#include "platform/data/Registration.h"

#include "characters/BulkSearch.h"
#include "characters/PlayerMovment.h"
#include "match/GameController.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

void EnemyControll::Active(const bool _active) {
    Character::Active(_active);
    delay = 1.0f;
    sinceCapture = 0.0f;
}

void EnemyControll::Lose() {
    const WinCause cause = GroundTakenByPlayer() ? WinCause::RivalCut : WinCause::RivalSelf;
    Character::Lose();
    if (GameController* game = GameController::instance.Get())
        game->PlayerWin(cause);
    else
        platform::Log::Warning("no GameController to report the rival's death to");
}

void EnemyControll::Start() { KeepFooting(true); }

void EnemyControll::GroundChecked(const bool _standing) {
    if (_standing) {
        const GridManager* grid = GridManager::Instance.Get();
        // The mark moves only while there is ground. Once the ground is gone it stays put, so
        // later checks still find the capture that took it.
        groundSince = grid ? grid->CapturesNoted() : 0;
    } else if (GroundTakenByPlayer()) {
        Lose();
    }
}

bool EnemyControll::GroundTakenByPlayer() const {
    const GridManager* grid = GridManager::Instance.Get();
    return grid && grid->TookUnder(RingAround(transform().Position()), PlayerColor::Blue, groundSince);
}

void EnemyControll::Update() {
    if (!active) return;
    NoteCaptures(time().DeltaTime());
    if (!HeadsForBulk())
        StopHeadingForBulk();
    else if (SteerTowardBulk())
        return;
    counter += time().DeltaTime();
    if (counter < delay) return;
    counter = 0.0f;
    delay = engine().random().Range(minDelay, maxDelay);
    DragAlongCycle();
}

void EnemyControll::NoteCaptures(const float _deltaTime) {
    const int blocks = BlocksCount();
    if (blocks == blocksCaptured) {
        sinceCapture += _deltaTime;
        return;
    }
    blocksCaptured = blocks;
    sinceCapture = 0.0f;
}

bool EnemyControll::HeadsForBulk() const {
    const EreaManager* erea = ereaManager.Get();
    // A stuckDelay of 0 makes this true whenever the rival is on the outline, leaving the cycle
    // only the times when steering fails.
    return sinceCapture >= stuckDelay && erea && erea->PlayerState() == PlayerState::OnEdge;
}

void EnemyControll::Drag(const platform::Vec2 _drag) const {
    if (PlayerMovment* m = movement.Get()) m->MovementInputControll(_drag.x, _drag.y);
}

void EnemyControll::DragAlongCycle() {
    platform::Vec2& drag = mouseDirections[static_cast<std::size_t>(currentDirection)];
    // The flip is stored, so the sideways entry (1, 0) goes out as (-1, 0) in the first round and
    // (1, 0) in the second. The other two entries have x = 0 and keep their direction.
    drag.x = -drag.x;
    Drag(drag);
    currentDirection = (currentDirection + 1) % static_cast<int>(mouseDirections.size());
}

bool EnemyControll::SteerTowardBulk() {
    const PlayerMovment* m = movement.Get();
    const GridManager* grid = GridManager::Instance.Get();
    if (!m || !grid) return false;
    // Once for each grid point it walks to (the next turn is taken there) and each state of the board;
    // standing there after all (an obstacle in the way, say), it lets the cycle go on.
    const SteeredAt now{m->Target(), grid->CapturesNoted()};
    // A failed search is remembered as well, so the cycle runs on without a new search each frame
    // until the target or the capture count changes.
    if (steeredAt && platform::ApproxEqual(steeredAt->target, now.target) && steeredAt->captures == now.captures)
        return steeredAt->found && m->IsMoving();
    steeredAt = now;
    const std::optional<platform::Vec3> step = WayToBulk(*m, *grid);
    // World z goes in as the drag's y, since the movement turns vertical drags into forward and
    // back.
    if (step) Drag({step->x, step->z});
    steeredAt->found = step.has_value();
    return steeredAt->found;
}

std::optional<platform::Vec3> EnemyControll::WayToBulk(const PlayerMovment& _movement, const GridManager& _grid) {
    std::vector<platform::Vec3> free;
    for (const Vertex* v : _grid.Vertices()) free.push_back(v->position);
    const BulkSearch search(free);
    // Off the outline already (an obstacle cancelled its excursion): the cycle takes it back there.
    if (search.IsInner(_movement.Target())) return std::nullopt;
    // CanStep consults the footing link at each call, so the same search can give another answer
    // after KeepFooting changes it.
    const auto way = [&] {
        return search.FirstStep(_movement.Target(), _movement.CurrentDirection(),
                                [&](const platform::Vec3& _from, const platform::Vec3& _to) {
                                    return _movement.CanStep(_from, _to);
                                });
    };
    // An earlier search may have ended with the footing released, so the stricter try has to set
    // it again first.
    KeepFooting(true);
    if (auto step = way()) return step;
    // Its ground leads nowhere (a patch of stray blocks by the outline): it lets go of it.
    KeepFooting(false);
    // On success the footing stays released, because the movement tests the step again when it
    // takes the turn.
    if (auto step = way()) return step;
    KeepFooting(true);
    return std::nullopt;
}

void EnemyControll::StopHeadingForBulk() {
    if (!steeredAt) return;
    steeredAt.reset();
    KeepFooting(true);
}

void EnemyControll::KeepFooting(const bool _keep) {
    PlayerMovment* m = movement.Get();
    if (!m) return;
    if (_keep)
        m->footing = *this;
    else
        m->footing.Reset();
}

void EnemyControll::OnTriggerEnter(const platform::Contact& _other) {
    if (!HearsContactWith(_other.otherTag)) return;
    currentDirection = 0;
    // A full timer makes the cycle's next pass through Update decide at once, starting from entry
    // 0, the drag back.
    counter = delay;
}

BOARDCUT_REGISTER_COMPONENT(EnemyControll, "EnemyControll") {
    type.Field("movement", &EnemyControll::movement)
        .Field("ereaManager", &EnemyControll::ereaManager)
        .Field("deadEffect", &EnemyControll::deadEffect)
        .Field("checkLoseDelay", &EnemyControll::checkLoseDelay)
        .Field("minDelay", &EnemyControll::minDelay)
        .Field("maxDelay", &EnemyControll::maxDelay)
        .BoundedField("stuckDelay", &EnemyControll::stuckDelay, 0.0f, EnemyControll::kMaxStuckDelay)
        .Method("Active", &EnemyControll::Active);
}
