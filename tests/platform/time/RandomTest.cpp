/*
 * Tests that a seed fixes the sequence of Random and that its integer and float ranges treat the
 * upper bound differently.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/time/Random.h"

namespace platform {
namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    // Two seeds may agree on single draws, so one difference in 100 is enough.
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const int x = a.Range(0, 1000);
        EXPECT_EQ(x, b.Range(0, 1000));
        differs |= x != c.Range(0, 1000);
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerUpperBoundIsExclusiveAndFloatBoundsInclusive) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = r.Range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    // The values -2, -1, 0, 1 and 2 all turned up.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace platform
