#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"

namespace platform {

struct DrawList;

// What of the scene a frame draws differently from the frame before, seen through the same view: boxes of
// the scene's pixels that the items which moved, turned or changed colour covered then or cover now.
// Everything else of the last frame's picture stands as it is, so only those boxes need drawing again. A
// page's scene that barely moves (the characters idling behind the menu) then costs a few of its
// pixels, not all of them. Built on the CPU from the two draw lists.
class SceneDamage {
public:
    static constexpr std::size_t kMostBoxes = 3;        // each costs a pass over the draw list
    static constexpr std::size_t kMostItemsApart = 64;  // changed items boxed one by one; more, one box

    // The boxes in the pixels of a `width` x `height` scene (y up, as GL has them), whole pixels with a
    // pixel of margin each way, apart from one another; none when nothing changed; nullopt when the change
    // cannot be bounded (items came or went, water, whose waves move every frame, or a point behind the
    // eye), and the whole scene is to be drawn again.
    static std::optional<std::vector<Rect>> Between(const DrawList& before, const DrawList& now,
                                                    const Mat4& viewProjection, int width, int height);
};

}  // namespace platform
