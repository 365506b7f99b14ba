#pragma once

#include <cstddef>

namespace platform {

// The unit shapes the scene is built from, each filling the box from -0.5 to 0.5 on every axis.
enum class Shape { Cube, Sphere, RoundedBox, Cylinder, Hull, Sail };

inline constexpr std::size_t kShapeCount = 6;

}  // namespace platform
