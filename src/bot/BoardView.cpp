/*
 * Turns the outline into a closed ring of grid cells with an index per cell, and marks the cells
 * around a rival's unfinished cut. SetRivalCut reads both the ring and the rival's position, and
 * ClearMovers wipes the position and the cut, so the order is SetRing, ClearMovers, the position,
 * then SetRivalCut.
 */
#include "bot/BoardView.h"

#include <cstdlib>

namespace {
int Sign(const int v) { return (v > 0) - (v < 0); }
}  // namespace

void BoardView::SetRing(const std::vector<platform::Vec3>& outline) {
    ring.clear();
    ringIndex.Clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const GridCell a = GridCell::Of(outline[i]);
        const GridCell b = GridCell::Of(outline[(i + 1) % outline.size()]);
        // Outlines run along the grid; a slanted piece is walked as a staircase, x first.
        GridCell c = a;
        // Each piece leaves out its end, which the next piece starts with: (0,0) to (2,1) adds
        // (0,0), (1,0) and (2,0).
        while (!(c == b)) {
            if (ring.empty() || !(ring.back() == c)) ring.push_back(c);
            c = c.x != b.x ? GridCell{c.x + Sign(b.x - c.x), c.z} : GridCell{c.x, c.z + Sign(b.z - c.z)};
        }
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    if (!ring.empty()) {
        const auto [lo, hi] = BoundsOf(ring.begin(), ring.end());
        ringIndex.Reserve(lo, hi);
    }
    // A cell the ring passes twice keeps its first index.
    for (std::size_t i = 0; i < ring.size(); ++i)
        if (!OnRing(ring[i])) ringIndex.Set(ring[i], static_cast<int>(i));
}

void BoardView::ClearMovers() {
    obstacles.clear();
    rival = {};
    rivalInPlay = false;
    rivalCut.clear();
    speed = rivalSpeed = kSpeed;
}

void BoardView::SetRivalCut(const platform::Vec3& exitPoint, const std::vector<platform::Vec3>& turns) {
    rivalCut.clear();
    if (ring.size() < 4) return;
    const GridCell here = GridCell::Of(rival.position);
    const GridCell left = GridCell::Of(exitPoint);
    int exit = 0, back = 0;
    for (int i = 0; i < static_cast<int>(ring.size()); ++i) {
        if (ring[i].Manhattan(left) < ring[exit].Manhattan(left)) exit = i;
        if (ring[i].Manhattan(here) < ring[back].Manhattan(here)) back = i;
    }
    const int n = static_cast<int>(ring.size());
    // Steps from exit to back going up the ring, wrapped to stay non-negative: with 10 cells, exit
    // 8 and back 1 give 3, so the shorter way is 8, 9, 0, 1.
    const int forward = ((back - exit) % n + n) % n;
    const int step = forward <= n - forward ? 1 : -1;
    std::vector<GridCell> marked;
    for (int k = exit;; k = (k + step + n) % n) {
        marked.push_back(ring[k]);
        if (k == back) break;
    }
    for (const platform::Vec3& t : turns) marked.push_back(GridCell::Of(t));
    marked.push_back(here);
    const auto [lo, hi] = BoundsOf(marked.begin(), marked.end());
    // Each marked cell is widened to a 3 by 3 square below, hence the extra cell on every side.
    rivalCut.Reserve(lo - GridCell{1, 1}, hi + GridCell{1, 1});
    for (const GridCell& c : marked)
        for (int dx = -1; dx <= 1; ++dx)
            for (int dz = -1; dz <= 1; ++dz) rivalCut.insert({c.x + dx, c.z + dz});
}
