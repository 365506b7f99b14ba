/*
 * Empties the draw list between frames, keeping the vectors' storage for reuse, and totals the
 * instances in its shape lists.
 */
#include "platform/render/DrawList.h"

namespace platform {

void DrawList::Clear() {
    for (auto& list : shapes) list.clear();
    meshes.clear();
    water.reset();
    ground.clear();
    trails.clear();
    sparks.clear();
}

std::size_t DrawList::ShapeCount() const {
    std::size_t n = 0;
    for (const auto& list : shapes) n += list.size();
    return n;
}

}  // namespace platform
