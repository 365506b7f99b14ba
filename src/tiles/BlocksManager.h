#pragma once

// tiles/: the object pool, coloured tiles, the board's blocks and the sweep of captured ones. Includes
// platform/, shared/, capture/ (a block registers in the grid) and obstacles/ (the boats look for water
// after a sweep); nothing of the characters.

#include <map>
#include <memory>

#include "capture/Vertex.h"
#include "platform/audio/AudioSource.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"
#include "tiles/BlocksMovmentData.h"

class Block;

// Sweeps captured blocks off the board: row after row in ascending X, each block of a row in
// ascending Z, each rising, falling and switching off. Every capture runs its own sweep, so several
// can overlap. Scene manager singleton.
class BlocksManager : public platform::Component {
public:
    static platform::Ref<BlocksManager> Instance;

    std::shared_ptr<const BlocksMovmentData> data;  // the sweep's tuning asset
    platform::Ref<platform::AudioSource> audio;     // played once at the end of every row
    platform::WaitSeconds m_Delay;                  // data.delay, made once on start
    platform::WaitSeconds m_RowDelay;               // data.rowDelay, made once on start

    // Rows by world X (exact keys), each ordered by ascending Z, equal Z in arrival order.
    using RowTable = std::map<float, GridVertices>;

    static constexpr float kNoKey = 1000900.0f;  // row keys at or above this are never chosen

    void Awake() override;  // takes Instance
    void Start() override;  // caches the two waits

    // The captured vertices (taken out of the grid, colliders already off) leave in a sweep; returns
    // at once, the first row starting inside the call. The vertices must last as long as the sweep:
    // the grid's do, for the level.
    void FillErea(const GridVertices& _points, PlayerColor _player);

    static void SetGrid(const GridVertices& _points, RowTable& grid);  // groups into rows
    static float GetSmallesKey(const RowTable& grid);               // kNoKey when none is below it

private:
    platform::Routine StartFiling(PlayerColor _player, RowTable grid);
    platform::Routine Row(PlayerColor _player, GridVertices _vrtex);
    void MoveBlock(PlayerColor _player, Block* _block);
    void RefreshBoats();  // lets afloat boats look for open water again
};
