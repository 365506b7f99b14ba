#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <unordered_set>

#include "platform/math/Vec3.h"

// The rival's way back to the board's bulk when its cuts keep capturing nothing (it walks a strip one
// block wide, where every point is outline): a breadth-first walk over the walkable grid points to the
// nearest inner block, a free block whose eight neighbours are free too. Stepping onto one takes it off
// the outline, so that its next cut encloses blocks. The walk keeps the movement's rule that a reversal
// is refused while the way ahead is open.
class BulkSearch {
  public:
    using Walkable = std::function<bool(const platform::Vec3& _from, const platform::Vec3& _to)>;  // a step

    explicit BulkSearch(std::span<const platform::Vec3> _freeBlocks);  // the grid points of the free blocks

    // The unit step (along X or Z) that starts a shortest walk from the grid point _from, heading
    // _heading, to an inner block by steps _walkable accepts; none when no inner block is within reach or
    // _from is one.
    std::optional<platform::Vec3> FirstStep(const platform::Vec3& _from, const platform::Vec3& _heading,
                                            const Walkable& _walkable) const;

    bool IsInner(const platform::Vec3& _point) const;  // a free block whose eight neighbours are free too

    static constexpr int kMaxSteps = 16384;  // steps looked at before giving up: more than a board holds

  private:
    bool IsInner(std::uint32_t _cell) const;

    std::unordered_set<std::uint32_t> free;
};
