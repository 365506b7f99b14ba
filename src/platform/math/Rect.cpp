/*
 * Builds, intersects and tests rectangles by their low and high corners, storing the result as min
 * plus size.
 */
#include "platform/math/Rect.h"

#include <algorithm>

namespace platform {

Rect Rect::FromCorners(const Vec2 a, const Vec2 b) {
    const Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo, hi - lo};
}

Rect Rect::Intersection(const Rect& o) const {
    const Vec2 lo{std::max(min.x, o.min.x), std::max(min.y, o.min.y)};
    // Holding hi at or above lo gives separate rectangles size 0: x spans 0..2 and 5..6 give lo 5
    // and hi max(5, 2) = 5.
    const Vec2 hi{std::max(lo.x, std::min(Max().x, o.Max().x)), std::max(lo.y, std::min(Max().y, o.Max().y))};
    return {lo, hi - lo};
}

bool Rect::Contains(const Vec2 point) const {
    return point.x >= min.x && point.y >= min.y && point.x < min.x + size.x && point.y < min.y + size.y;
}

}  // namespace platform
