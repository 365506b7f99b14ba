#include "bot/BoardReader.h"

#include <string_view>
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
    std::vector<Tracked> now;
    for (platform::SceneObject* object : engine_.ObjectsWithTag(kObstacleTag)) {
        if (object->IsPendingDestroy() || !object->ActiveInHierarchy()) continue;
        Tracked t{platform::Ref<platform::SceneObject>(object), object->transform().Position(), {}};
        for (const Tracked& before : tracked_)
            if (before.object == t.object && deltaTime > 0.0f) {
                const platform::Vec3 moved = t.position - before.position;
                // A jump (a pooled object sent back out) is not a velocity.
                t.velocity = moved.Length() < 1.0f ? moved * (1.0f / deltaTime) : platform::Vec3::Zero();
                break;
            }
        now.push_back(t);
    }
    tracked_ = std::move(now);
}

BoardView BoardReader::Read(const EnemyControll* rival) const {
    BoardView view;
    if (const EdgeManager_2* edges = EdgeManager_2::Instance.Get()) view.SetRing(edges->points);
    if (const GridManager* grid = GridManager::Instance.Get()) {
        const GridVertices vertices = grid->Vertices();
        std::vector<GridCell> cells;
        cells.reserve(vertices.size());
        for (const Vertex* vertex : vertices) cells.push_back(GridCell::Of(vertex->position));
        view.free = CellSet(cells.begin(), cells.end());
    }
    for (const Tracked& t : tracked_)
        if (t.object.Get()) view.obstacles.push_back({t.position, t.velocity});
    if (rival && rival->IsActive()) {
        view.rivalInPlay = true;
        view.rival.position = rival->transform().Position();
        if (const PlayerMovment* m = rival->movement.Get()) {
            view.rivalSpeed = m->speed;
            view.rival.velocity = m->CurrentDirection() * m->speed;
        }
        if (const EreaManager* erea = rival->ereaManager.Get(); erea && erea->PlayerState() == PlayerState::ExitEdge)
            view.SetRivalCut(erea->GetHitInfo().exitPoint, erea->MovmentPath());
    }
    return view;
}
