#pragma once

#include <cstddef>

namespace platform {

// The unit shapes the scene is built from, each filling the box from -0.5 to 0.5 on every axis. CubeTop
// is the cube's top face alone: a block whose four sides its neighbours cover shows nothing else.
enum class Shape { Cube, Sphere, RoundedBox, Cylinder, Hull, Sail, CubeTop };

inline constexpr std::size_t kShapeCount = 7;

}  // namespace platform
