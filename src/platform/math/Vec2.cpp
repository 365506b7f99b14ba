/*
 * Euclidean length of a 2D vector, from its two squared components.
 */
#include "platform/math/Vec2.h"

#include <cmath>

namespace platform {

float Vec2::Length() const { return std::sqrt(x * x + y * y); }

}  // namespace platform
