#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "capture/FreeVertexIndex.h"
#include "capture/Vertex.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"

class Block;

// The board's free blocks: one vertex per block not captured yet, in the order the blocks registered.
// A capture hands out the vertices inside the captured polygon, forgets them, switches their blocks'
// colliders off, and ends the level when fewer free blocks than blocksCountEnd remain. It also keeps who
// took which blocks, capture by capture, so that a character can tell whose capture took its ground.
// Scene manager singleton.
class GridManager : public platform::Component {
  public:
    static platform::Ref<GridManager> Instance;

    int blocksCountEnd = 0;  // scene-set: the level ends when fewer free blocks remain after a capture

    void Awake() override;  // takes Instance; the grid starts empty

    int ActiveBlocksCount() const { return grid.Count(); }           // free blocks
    void AddToGrid(const platform::Vec3& _position, Block* _block);  // appends; no duplicate check
    // The free vertices inside the polygon, in grid order, taken out of the grid with their blocks'
    // colliders disabled; then the level-end test. The caller owns the list; the vertices stay the grid's.
    GridVertices GetVertcisInsideShape(const std::vector<platform::Vec3>& _shape);
    std::vector<platform::Vec3> GetVertexInsideShape(const std::vector<platform::Vec3>& _shape);  // positions
    const Vertex* GetVertexAt(const platform::Vec3& _position) const;  // first approx. equal, or null
    GridVertices Vertices() const { return grid.Vertices(); }          // the free vertices, grid order
    // Changes whenever the free vertices do; no two states of any grids in one run share a version.
    std::uint64_t FreeVersion() const { return freeVersion; }

    void NoteCapture(const GridVertices& _taken, PlayerColor _by);  // the capturing tracker: these went to _by
    int CapturesNoted() const { return static_cast<int>(captures.size()); }
    // Whether a capture by _by, noted after the first _since, took a block that one of _points lies over
    // (a block covers the unit square around its grid point).
    bool TookUnder(std::span<const platform::Vec3> _points, PlayerColor _by, int _since) const;
    // Who made the last noted capture that took a block under one of _points; none when no capture did.
    std::optional<PlayerColor> LastTakerUnder(std::span<const platform::Vec3> _points) const;

  private:
    void RemoveVertcis(const GridVertices& _vertcis);  // by identity, first occurrence
    GridVertices TakeCaptured(const std::vector<platform::Vec3>& _shape);  // inside, then what it cut off
    void DisableColliders(const GridVertices& _taken, std::size_t from);  // blocks of _taken[from...]
    void TestLevelEnd() const;

    static std::uint64_t NextVersion();

    FreeVertexIndex grid;
    std::uint64_t freeVersion = NextVersion();
    struct Capture {
        PlayerColor by;
        std::vector<platform::Vec3> taken;
        bool TookUnder(std::span<const platform::Vec3> _points) const;
    };
    std::vector<Capture> captures;  // in capture order
};
