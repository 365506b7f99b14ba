/*
 * Blends two colours channel by channel, alpha included, with the weight clamped first so the
 * result stays between them.
 */
#include "platform/math/Rgba.h"

#include <algorithm>

namespace platform {

Rgba Rgba::Lerp(const Rgba& from, const Rgba& to, const float t) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
            from.a + (to.a - from.a) * k};
}

}  // namespace platform
