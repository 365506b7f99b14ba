#include "capture/GridManager.h"

#include <utility>

#include "match/LevelManager.h"
#include "platform/data/Registration.h"
#include "platform/scene/Singleton.h"
#include "tiles/Block.h"

platform::Ref<GridManager> GridManager::Instance;

void GridManager::Awake() {
    platform::ClaimSceneSingleton(Instance, *this);
}

void GridManager::AddToGrid(const platform::Vec3& _position, Block* _block) {
    grid.Emplace(_position, _block);
}

VertexList GridManager::GetVertcisInsideShape(const std::vector<platform::Vec3>& _shape) {
    VertexList result = grid.TakeInside(_shape);
    DisableColliders(grid.TakenBlocks());
    TestLevelEnd();
    return result;
}

std::vector<platform::Vec3> GridManager::GetVertexInsideShape(const std::vector<platform::Vec3>& _shape) {
    const VertexList taken = grid.TakeInside(_shape);
    DisableColliders(grid.TakenBlocks());
    TestLevelEnd();
    std::vector<platform::Vec3> result;
    result.reserve(taken.size());
    for (const auto& v : taken) result.push_back(v->position);
    return result;
}

// In grid order. The blocks lie all over memory; fetching a few ahead hides most of the wait.
void GridManager::DisableColliders(const std::vector<Block*>& _blocks) {
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < _blocks.size(); ++i) {
        if (i + kAhead < _blocks.size()) __builtin_prefetch(_blocks[i + kAhead]);
        _blocks[i]->DisableCollider();
    }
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

BOARDCUT_REGISTER_COMPONENT(GridManager, "GridManager") {
    type.Field("blocksCountEnd", &GridManager::blocksCountEnd);
}
