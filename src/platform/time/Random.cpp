/*
 * Expands one seed into four words of state and draws integers and floats from them. Both Range
 * overloads consume Next, so an added or dropped draw shifts all later results.
 */
#include "platform/time/Random.h"

namespace platform {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(const std::uint64_t x, const int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix is one-to-one and gets four different inputs, so at most one word is zero, even for
    // seed 0; an all-zero state would return 0 forever.
    for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(const int minInclusive, const int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // For span 10 the limit is 2^64 - 6, a multiple of 10, so each remainder is equally likely.
    const std::uint64_t limit = ~0ull - (~0ull % span);  // reject the biased tail
    std::uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Range(const float minInclusive, const float maxInclusive) {
    constexpr std::uint64_t kSteps = (1ull << 24) - 1;  // 24 bits: every step exact in float32
    const float u = static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

}  // namespace platform
