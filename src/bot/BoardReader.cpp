/*
 * Builds the bot's picture of the board from the running level. Track gets the obstacles'
 * velocities by comparing their positions with those of the call before; Read refreshes the
 * outline and the free cells when they changed, then refills everything that moves. Both work on
 * members that are reused, so a view handed out changes with the next Read.
 */
#include "bot/BoardReader.h"

#include <string_view>
#include <utility>
#include <vector>

#include "capture/EdgeManager_2.h"
#include "capture/EreaManager.h"
#include "capture/GridManager.h"
#include "characters/EnemyControll.h"
#include "characters/PlayerMovment.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace {
constexpr std::string_view kObstacleTag = "obstacle";
}  // namespace

void BoardReader::Track(const float deltaTime) {
    std::vector<Tracked>& now = trackedNext_;
    now.clear();
    for (platform::SceneObject* object : engine_.ObjectsWithTag(kObstacleTag)) {
        if (object->IsPendingDestroy() || !object->ActiveInHierarchy()) continue;
        Tracked t{platform::Ref<platform::SceneObject>(object), object->transform().Position(), {}};
        // An object not seen the call before keeps a zero velocity. One that moved 0.1 in 0.02
        // seconds gets 5 units a second.
        for (const Tracked& before : tracked_)
            if (before.object == t.object && deltaTime > 0.0f) {
                const platform::Vec3 moved = t.position - before.position;
                // A jump (a pooled object sent back out) is not a velocity.
                t.velocity = moved.Length() < 1.0f ? moved * (1.0f / deltaTime) : platform::Vec3::Zero();
                break;
            }
        now.push_back(t);
    }
    std::swap(tracked_, now);
}

void BoardReader::ReadBoard() {
    const EdgeManager_2* edges = EdgeManager_2::Instance.Get();
    const std::vector<platform::Vec3> none;
    const std::vector<platform::Vec3>& outline = edges ? edges->points : none;
    if (outline != outline_) {
        outline_ = outline;
        board_.SetRing(outline_);
    }
    const GridManager* grid = GridManager::Instance.Get();
    // A missing grid counts as version 0, so free cells left from an earlier grid are cleared once
    // and then left alone.
    if (const std::uint64_t version = grid ? grid->FreeVersion() : 0; version != freeVersion_) {
        freeVersion_ = version;
        board_.free.clear();
        if (!grid) return;
        const GridVertices vertices = grid->Vertices();
        std::vector<GridCell> cells;
        cells.reserve(vertices.size());
        for (const Vertex* vertex : vertices) cells.push_back(GridCell::Of(vertex->position));
        board_.free = CellSet(cells.begin(), cells.end());
    }
}

BoardView& BoardReader::Read(const EnemyControll* rival) {
    ReadBoard();
    BoardView& view = board_;
    view.ClearMovers();
    // An obstacle may have been destroyed since Track.
    for (const Tracked& t : tracked_)
        if (t.object.Get()) view.obstacles.push_back({t.position, t.velocity});
    if (rival && rival->IsActive()) {
        view.rivalInPlay = true;
        // SetRivalCut starts from this position, so it must be set first.
        view.rival.position = rival->transform().Position();
        if (const PlayerMovment* m = rival->movement.Get()) {
            view.rivalSpeed = m->speed;
            view.rival.velocity = m->CurrentDirection() * m->speed;
        }
        // The cut is read only while the rival's state is ExitEdge; otherwise it stays empty, as
        // ClearMovers left it.
        if (const EreaManager* erea = rival->ereaManager.Get(); erea && erea->PlayerState() == PlayerState::ExitEdge)
            view.SetRivalCut(erea->GetHitInfo().exitPoint, erea->MovmentPath());
    }
    return view;
}
