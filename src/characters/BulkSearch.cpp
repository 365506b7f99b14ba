/*
 * Finds the first step of a shortest walk to a free block surrounded by free blocks. The
 * constructor packs the free grid points into a set of integer keys, which IsInner probes for a
 * cell and its neighbours. FirstStep searches breadth first over pairs of cell and heading,
 * because the heading decides which steps are allowed next. Each reached state carries the first
 * step of its walk, so no path has to be traced back.
 */
#include "characters/BulkSearch.h"

#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>

using platform::Vec3;

namespace {

// A grid point packed into 32 bits: a scene's objects stand within ±1024 of the origin.
constexpr int kOffset = 1 << 15;
// x goes in the high half and z in the low half, both shifted by 32768 to be non-negative: (1, -1)
// becomes 0x80017FFF. A coordinate outside -32768..32767 would no longer unpack to itself.
std::uint32_t CellOf(const int _x, const int _z) {
    return static_cast<std::uint32_t>(_x + kOffset) << 16 | static_cast<std::uint32_t>(_z + kOffset);
}
std::uint32_t CellOf(const Vec3& _point) {
    return CellOf(static_cast<int>(std::lround(_point.x)), static_cast<int>(std::lround(_point.z)));
}
int XOf(const std::uint32_t _cell) {
    return static_cast<int>(_cell >> 16) - kOffset;
}
int ZOf(const std::uint32_t _cell) {
    return static_cast<int>(_cell & 0xFFFFu) - kOffset;
}

// The four steps in a fixed order, so that the same board gives the same way; a step's reversal is its
// index with the lowest bit flipped.
constexpr std::array<std::array<int, 2>, 4> kSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
constexpr std::size_t kNoStep = kSteps.size();
std::size_t Reversal(const std::size_t _step) {
    return _step ^ 1u;
}
std::uint32_t Neighbour(const std::uint32_t _cell, const std::size_t _step) {
    return CellOf(XOf(_cell) + kSteps[_step][0], ZOf(_cell) + kSteps[_step][1]);
}
// A zero or diagonal heading matches no step and gives kNoStep, with which FirstStep refuses no
// reversal.
std::size_t StepOf(const Vec3& _direction) {
    for (std::size_t s = 0; s < kSteps.size(); ++s)
        if (std::lround(_direction.x) == kSteps[s][0] && std::lround(_direction.z) == kSteps[s][1]) return s;
    return kNoStep;
}

// Where the walk stands: a grid point and the step that brought it there.
struct State {
    std::uint32_t cell;
    std::size_t heading;
    // Headings run from 0 to 4, kNoStep included, so three bits keep them apart from the cell.
    std::uint64_t Key() const { return std::uint64_t{cell} << 3 | heading; }
};

}  // namespace

BulkSearch::BulkSearch(const std::span<const Vec3> _freeBlocks) {
    for (const Vec3& p : _freeBlocks) free.insert(CellOf(p));
}

bool BulkSearch::IsInner(const std::uint32_t _cell) const {
    // The offset (0, 0) is included, so the cell itself must be free as well.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (!free.contains(CellOf(XOf(_cell) + dx, ZOf(_cell) + dz))) return false;
    return true;
}

bool BulkSearch::IsInner(const Vec3& _point) const {
    return IsInner(CellOf(_point));
}

std::optional<Vec3> BulkSearch::FirstStep(const Vec3& _from, const Vec3& _heading,
                                          const Walkable& _walkable) const {
    const State start{CellOf(_from), StepOf(_heading)};
    if (IsInner(start.cell)) return std::nullopt;
    const auto pointOf = [&](const std::uint32_t _cell) {
        return Vec3{static_cast<float>(XOf(_cell)), _from.y, static_cast<float>(ZOf(_cell))};
    };
    std::unordered_map<std::uint64_t, bool>
        walkable;  // asked once per step, keyed as the state it starts from
    const auto canWalk = [&](const std::uint32_t _cell, const std::size_t _step) {
        const auto [at, fresh] = walkable.try_emplace(State{_cell, _step}.Key(), false);
        if (fresh) at->second = _walkable(pointOf(_cell), pointOf(Neighbour(_cell, _step)));
        return at->second;
    };
    std::unordered_map<std::uint64_t, std::size_t> firstStep{{start.Key(), kNoStep}};  // per state reached
    std::deque<State> open{start};
    // The limit counts distinct steps asked about and is checked between states, so the last state
    // may overrun it by a few.
    while (!open.empty() && static_cast<int>(walkable.size()) < kMaxSteps) {
        const State at = open.front();
        open.pop_front();
        const bool aheadOpen = at.heading != kNoStep && canWalk(at.cell, at.heading);
        for (std::size_t s = 0; s < kSteps.size(); ++s) {
            // In a dead end the way ahead is closed, so turning back is allowed there.
            if (aheadOpen && s == Reversal(at.heading)) continue;
            const State next{Neighbour(at.cell, s), s};
            if (firstStep.contains(next.Key()) || !canWalk(at.cell, s)) continue;
            // From the start the step taken is itself the first one; later states pass on the one
            // they inherited.
            const std::size_t first = at.Key() == start.Key() ? s : firstStep.at(at.Key());
            // States leave the queue in order of distance, so the first inner cell discovered is a
            // nearest one; ties go to the state queued earlier, then to the order of kSteps.
            if (IsInner(next.cell))
                return Vec3{static_cast<float>(kSteps[first][0]), 0.0f, static_cast<float>(kSteps[first][1])};
            firstStep.emplace(next.Key(), first);
            open.push_back(next);
        }
    }
    return std::nullopt;
}
