#include "capture/GridManager.h"

#include <utility>

#include "match/LevelManager.h"
#include "platform/scene/Singleton.h"
#include "tiles/Block.h"

platform::Ref<GridManager> GridManager::Instance;

void GridManager::Awake() { platform::ClaimSceneSingleton(Instance, *this); }

void GridManager::AddToGrid(const platform::Vec3& _position, Block* _block) {
    grid.Add(std::make_shared<Vertex>(_position, _block));
}

VertexList GridManager::GetVertcisInsideShape(const std::vector<platform::Vec3>& _shape) {
    VertexList result;
    grid.TakeInside(_shape, [&result](std::shared_ptr<Vertex>&& v) {
        Vertex& taken = *v;
        result.push_back(std::move(v));
        if (taken.block) taken.block->DisableCollider();
    });
    TestLevelEnd();
    return result;
}

std::vector<platform::Vec3> GridManager::GetVertexInsideShape(const std::vector<platform::Vec3>& _shape) {
    std::vector<platform::Vec3> result;
    grid.TakeInside(_shape, [&result](std::shared_ptr<Vertex>&& v) {
        result.push_back(v->position);
        if (v->block) v->block->DisableCollider();
    });
    TestLevelEnd();
    return result;
}

std::shared_ptr<Vertex> GridManager::GetVertexAt(const platform::Vec3& _position) const {
    return grid.FindApprox(_position);
}

void GridManager::RemoveVertcis(const VertexList& _vertcis) {
    for (const auto& v : _vertcis)
        if (v) grid.Remove(*v);
}

void GridManager::TestLevelEnd() const {
    if (ActiveBlocksCount() >= blocksCountEnd) return;
    // A scene without a level manager (a test board) has no level to end.
    if (LevelManager* level = LevelManager::Instance.Get()) level->LevelEnd();
}
