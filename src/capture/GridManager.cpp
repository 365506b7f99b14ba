#include "capture/GridManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "capture/EdgeManager_2.h"
#include "match/LevelManager.h"
#include "platform/data/Registration.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Singleton.h"
#include "tiles/Block.h"

platform::Ref<GridManager> GridManager::Instance;

void GridManager::Awake() {
    platform::ClaimSceneSingleton(Instance, *this);
}

void GridManager::AddToGrid(const platform::Vec3& _position, Block* _block) {
    const platform::Collider* collider = _block ? _block->collider.Get() : nullptr;
    const auto* physics = collider ? engine().Find<platform::PhysicsWorld>() : nullptr;
    grid.Emplace(_position, _block, physics ? physics->SwitchOf(*collider) : FreeVertexIndex::kNoTag);
    freeVersion = NextVersion();
}

std::uint64_t GridManager::NextVersion() {
    static std::uint64_t last = 0;
    return ++last;
}

GridVertices GridManager::GetVertcisInsideShape(const std::vector<platform::Vec3>& _shape) {
    GridVertices result = TakeCaptured(_shape);
    TestLevelEnd();
    return result;
}

std::vector<platform::Vec3> GridManager::GetVertexInsideShape(const std::vector<platform::Vec3>& _shape) {
    const GridVertices taken = TakeCaptured(_shape);
    TestLevelEnd();
    std::vector<platform::Vec3> result;
    result.reserve(taken.size());
    for (const Vertex* v : taken) result.push_back(v->position);
    return result;
}

// One byte each in the physics world's switch array: the blocks themselves, lying all over memory, are
// not touched. Blocks registered without a collider switch (none, or no physics) are disabled one by one.
// The inside test leaves the captured piece's own sides (the old outline between exit and entry) free.
// Blocks there now lie outside the new outline: cut off from the board, out of reach of any capture, and
// ground for a character who could then neither die nor get back. They go with the capture. Both takes
// append to one list, given room for every free vertex first so that it never moves.
GridVertices GridManager::TakeCaptured(const std::vector<platform::Vec3>& _shape) {
    freeVersion = NextVersion();
    GridVertices taken;
    taken.reserve(static_cast<std::size_t>(grid.Count()));
    grid.TakeInside(_shape, taken);
    DisableColliders(taken, 0);
    const EdgeManager_2* edges = EdgeManager_2::Instance.Get();
    if (!edges || edges->points.size() < 3) return taken;  // a grid without an outline (a test board)
    const std::size_t inside = taken.size();
    grid.TakeOutside(edges->points, _shape, taken);
    DisableColliders(taken, inside);
    return taken;
}

void GridManager::DisableColliders(const GridVertices& _taken, const std::size_t from) {
    if (auto* physics = engine().Find<platform::PhysicsWorld>()) {
        std::vector<platform::PhysicsWorld::SwitchRun> runs;
        runs.reserve(grid.TakenTags().size());
        for (const FreeVertexIndex::TagRun& r : grid.TakenTags()) runs.push_back({r.first, r.count});
        physics->SwitchOff(runs);
    }
    if (grid.TakenUntaggedBlocks() == 0) return;
    for (std::size_t i = from; i < _taken.size(); ++i) {
        Block* block = _taken[i]->block;
        if (!block) continue;
        if (const platform::Collider* c = block->collider.Get(); !c || !c->body) block->DisableCollider();
    }
}

const Vertex* GridManager::GetVertexAt(const platform::Vec3& _position) const {
    return grid.FindApprox(_position);
}

void GridManager::RemoveVertcis(const GridVertices& _vertcis) {
    freeVersion = NextVersion();
    for (const Vertex* v : _vertcis)
        if (v) grid.Remove(*v);
}

void GridManager::NoteCapture(const GridVertices& _taken, const PlayerColor _by) {
    Capture& capture = captures.emplace_back(Capture{_by, {}});
    capture.taken.reserve(_taken.size());
    for (const Vertex* v : _taken)
        if (v) capture.taken.push_back(v->position);
}

bool GridManager::Capture::TookUnder(const std::span<const platform::Vec3> _points) const {
    return std::any_of(taken.begin(), taken.end(), [&](const platform::Vec3& block) {
        return std::any_of(_points.begin(), _points.end(), [&](const platform::Vec3& p) {
            return std::fabs(p.x - block.x) <= 0.5f && std::fabs(p.z - block.z) <= 0.5f;
        });
    });
}

bool GridManager::TookUnder(const std::span<const platform::Vec3> _points, const PlayerColor _by,
                            const int _since) const {
    const auto first = captures.begin() + std::clamp(_since, 0, CapturesNoted());
    return std::any_of(first, captures.end(),
                       [&](const Capture& c) { return c.by == _by && c.TookUnder(_points); });
}

std::optional<PlayerColor> GridManager::LastTakerUnder(const std::span<const platform::Vec3> _points) const {
    const auto last = std::find_if(captures.rbegin(), captures.rend(),
                                   [&](const Capture& c) { return c.TookUnder(_points); });
    if (last == captures.rend()) return std::nullopt;
    return last->by;
}

void GridManager::TestLevelEnd() const {
    if (ActiveBlocksCount() >= blocksCountEnd) return;
    // A scene without a level manager (a test board) has no level to end.
    if (LevelManager* level = LevelManager::Instance.Get()) level->LevelEnd();
}

BOARDCUT_REGISTER_COMPONENT(GridManager, "GridManager") {
    type.Field("blocksCountEnd", &GridManager::blocksCountEnd);
}
