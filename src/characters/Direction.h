#pragma once

#include <cstdint>

// The four directions of travel by name. The movement itself works with the unit vectors.
enum class Direction : std::int32_t { Left = 0, Right = 1, Back = 2, Forword = 3 };
