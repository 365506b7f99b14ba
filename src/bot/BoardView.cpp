#include "bot/BoardView.h"

#include <cstdlib>

namespace {
int Sign(const int v) { return (v > 0) - (v < 0); }
}  // namespace

void BoardView::SetRing(const std::vector<platform::Vec3>& outline) {
    ring.clear();
    ringIndex.clear();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const GridCell a = GridCell::Of(outline[i]);
        const GridCell b = GridCell::Of(outline[(i + 1) % outline.size()]);
        // Outlines run along the grid; a slanted piece is walked as a staircase, x first.
        GridCell c = a;
        while (!(c == b)) {
            if (ring.empty() || !(ring.back() == c)) ring.push_back(c);
            c = c.x != b.x ? GridCell{c.x + Sign(b.x - c.x), c.z} : GridCell{c.x, c.z + Sign(b.z - c.z)};
        }
    }
    if (ring.size() > 1 && ring.front() == ring.back()) ring.pop_back();
    for (std::size_t i = 0; i < ring.size(); ++i) ringIndex.emplace(ring[i], static_cast<int>(i));
}
