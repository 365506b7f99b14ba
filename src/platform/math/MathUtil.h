#pragma once

#include <cstdint>

namespace platform {

bool ApproxEqualFloat(float a, float b);  // |b - a| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float)
float Clamp01(float v);                   // to 0..1
float LerpFloat(float a, float b, float t);  // t clamped to 0..1
float MoveTowardsFloat(float current, float target, float maxDelta);  // never past target
std::uint32_t FloatBits(float v);         // the IEEE bits, for files and digests that must match bit for bit
float FloatFromBits(std::uint32_t bits);

}  // namespace platform
