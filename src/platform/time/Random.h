#pragma once

#include <cstdint>

namespace platform {

// The one seedable random source of a run (xoshiro256**). Same seed, same sequence, on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    int Range(int minInclusive, int maxExclusive);        // min when max <= min
    float Range(float minInclusive, float maxInclusive);  // both bounds can come out
    float Value() { return Range(0.0f, 1.0f); }           // 0..1, both included
    std::uint64_t Next();                                 // raw 64 bits

private:
    std::uint64_t s_[4] = {};
};

}  // namespace platform
