/*
 * Runs the sweep of captured blocks as nested timed routines. FillErea sorts the vertices into
 * rows and starts StartFiling, which launches one Row per delay; Row passes its blocks one by one
 * to MoveBlock, which chains a rise, a fall and the deactivation. Each sweep owns its row table,
 * so overlapping sweeps share only the tuning and the waits.
 */
#include "tiles/BlocksManager.h"

#include <algorithm>

#include "obstacles/BoatsManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Singleton.h"
#include "platform/tween/Tweens.h"
#include "tiles/Block.h"
#include "platform/data/Registration.h"

platform::Ref<BlocksManager> BlocksManager::Instance;

void BlocksManager::Awake() { platform::ClaimSceneSingleton(Instance, *this); }

void BlocksManager::Start() {
    if (!data) {
        platform::Log::Warning("[Blocks Manager]: \"" + gameObject().Name() + "\" has no movement data");
        return;
    }
    m_Delay = platform::WaitSeconds{data->delay};
    m_RowDelay = platform::WaitSeconds{data->rowDelay};
}

void BlocksManager::SetGrid(const GridVertices& _points, RowTable& grid) {
    for (const Vertex* v : _points) {
        // Keys are compared exactly, so X 1.0 and X 1.001 make two rows.
        auto [row, added] = grid.try_emplace(v->position.x);
        GridVertices& list = row->second;
        if (added) {
            list.push_back(v);
            continue;
        }
        // The search stops at the first strictly greater Z: into Z 1, 3 a vertex at 2 goes between
        // them, while another at 3 goes behind the first 3.
        const auto later = std::find_if(list.begin(), list.end(),
                                        [&](const auto& e) { return e->position.z > v->position.z; });
        if (later != list.end())
            list.insert(later, v);
        else if (std::find(list.begin(), list.end(), v) == list.end())
            list.push_back(v);
    }
}

float BlocksManager::GetSmallesKey(const RowTable& grid) {
    float smallest = kNoKey;
    for (const auto& [key, row] : grid)
        if (key < smallest) smallest = key;
    return smallest;
}

void BlocksManager::FillErea(const GridVertices& _points, const PlayerColor _player) {
    RowTable grid;
    SetGrid(_points, grid);
    // The table moves into the routine, which outlives this call; only the vertices themselves
    // stay borrowed.
    StartRoutine(StartFiling(_player, std::move(grid)), "StartFiling");
}

platform::Routine BlocksManager::StartFiling(const PlayerColor _player, RowTable grid) {
    while (true) {
        if (grid.empty()) {
            RefreshBoats();
            co_return;
        }
        const float key = GetSmallesKey(grid);
        const auto row = key < kNoKey ? grid.find(key) : grid.end();  // a row at the sentinel itself is left too
        if (row == grid.end()) {
            // Only rows at absurd coordinates are left; they cannot be chosen, so the sweep ends here.
            platform::Log::Warning("[Blocks Manager]: rows at X >= 1000900 are not swept");
            RefreshBoats();
            co_return;
        }
        // Row is started, not awaited, so rows overlap: with delay 0.5 and rowDelay 0.2, the
        // fourth block of a row starts at about 0.6, after the next row has begun. The list is
        // moved out before the erase destroys its table entry.
        StartRoutine(Row(_player, std::move(row->second)), "Row");
        grid.erase(row);
        // The wait also follows the last row, so the boats refresh one delay after that row
        // starts, whether or not its blocks have landed.
        co_await m_Delay;
    }
}

platform::Routine BlocksManager::Row(const PlayerColor _player, GridVertices _vrtex) {
    for (const Vertex* v : _vrtex) {
        MoveBlock(_player, v->block);
        co_await m_RowDelay;
    }
    if (platform::AudioSource* source = audio.Get()) source->Play();
}

void BlocksManager::MoveBlock(PlayerColor /*_player: both colours sweep alike*/, Block* _block) {
    if (!_block || !data) return;
    // The callbacks hold their own share of the tuning and a Ref to the block, since both the
    // manager's data and the block may change or go before the tweens end.
    const std::shared_ptr<const BlocksMovmentData> tuning = data;
    platform::Transform& t = _block->transform();
    const platform::Ref<Block> block(_block);
    platform::TweenPosition(t, t.Position() + platform::Vec3{0.0f, tuning->upHight, 0.0f}, tuning->tileDuration)
        .SetEase(tuning->ease)
        .OnComplete([block, tuning] {
            Block* b = block.Get();
            if (!b) return;
            // The rise is relative but the fall ends at an absolute height: from Y 2 with upHight
            // 1 and downHight -5, the block goes to 3 and then to -5.
            platform::TweenPositionY(b->transform(), tuning->downHight, tuning->moveDownDuration)
                .SetEase(tuning->ease)
                .OnComplete([block] {
                    if (Block* fallen = block.Get()) fallen->gameObject().SetActive(false);
                });
        });
}

void BlocksManager::RefreshBoats() {
    // A level without boats has no boats' manager: nothing to refresh.
    if (BoatsManager* boats = BoatsManager::Instance.Get()) boats->Refresh();
}

BOARDCUT_REGISTER_COMPONENT(BlocksManager, "BlocksManager") {
    type.Field("data", &BlocksManager::data).Field("audio", &BlocksManager::audio);
}
