#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "capture/FreeVertexRow.h"
#include "platform/math/MathUtil.h"

namespace {

using Entries = std::vector<std::pair<std::uint32_t, std::uint32_t>>;  // (x's bits, slot)

// Every entry of the row, by a walk over all of it that keeps everything.
Entries EntriesOf(FreeVertexRow& row) {
    Entries out;
    FreeVertexRow::Walk walk(row, -1e30, 1e30);
    while (!walk.Done()) {
        out.emplace_back(platform::FloatBits(walk.X()), 0u);
        walk.KeepOne();
    }
    walk.Finish();
    return out;
}

Entries Bits(const std::vector<float>& xs) {
    Entries out;
    for (const float x : xs) out.emplace_back(platform::FloatBits(x), 0u);
    return out;
}

// A run of entries 0.1 + k (computed in float, as the run computes them), then stray ones: a capture of
// a middle stretch leaves each x as it was appended, bit for bit, and takes exactly the stretch's slots.
TEST(FreeVertexRowTest, TakingAStretchSplitsTheRunAndKeepsEveryX) {
    FreeVertexRow row(3.0f);
    std::vector<float> xs;
    for (std::uint32_t k = 0; k < 8; ++k) xs.push_back(0.1f + static_cast<float>(k));
    xs.push_back(9.5f);    // not x + 8: a run of its own
    xs.push_back(10.5f);   // its successor, slot included
    xs.push_back(-0.0f);   // out of order: the row needs sorting
    for (std::uint32_t slot = 0; slot < xs.size(); ++slot) row.Append(xs[slot], slot);
    EXPECT_FALSE(row.Sorted());
    row.Sort();

    std::vector<std::pair<std::uint32_t, std::uint32_t>> taken;
    FreeVertexRow::Walk walk(row, 2.0, 9.6);  // from 2.1 on
    walk.KeepOne();                           // 2.1
    walk.TakeWhileLeftOf(6.0, [&](const std::uint32_t a, const std::uint32_t b) { taken.emplace_back(a, b); });
    walk.KeepWhileLeftOf(9.5);                // 6.1, 7.1
    walk.TakeOne([&](const std::uint32_t a, const std::uint32_t b) { taken.emplace_back(a, b); });  // 9.5
    EXPECT_TRUE(walk.Done());                 // 10.5 lies past hi
    walk.Finish();

    EXPECT_EQ(taken, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{3, 5}, {8, 8}}));
    EXPECT_EQ(EntriesOf(row), Bits({-0.0f, xs[0], xs[1], xs[2], xs[6], xs[7], 10.5f}));
    EXPECT_TRUE(row.Drop(1));
    EXPECT_FALSE(row.Drop(4));  // taken already
    EXPECT_EQ(EntriesOf(row), Bits({-0.0f, xs[0], xs[2], xs[6], xs[7], 10.5f}));
}

}  // namespace
