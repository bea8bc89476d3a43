/*
 * Checks that random sequences repeat for a given seed and that ranges respect their ends, first
 * on separate generators and then through the static functions, which need a World.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace ho::test {
namespace {

TEST(Random, TheSameSeedReplaysTheSameSequence) {
    RandomGenerator a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.NextUInt();
        EXPECT_EQ(x, b.NextUInt());
        differs |= x != c.NextUInt();
    }
    EXPECT_TRUE(differs);
}

// Each of the four ints 3 to 6 is expected about 5000 times in 20000 draws, so both ends should
// appear. Float ranges may include max, and an empty or reversed int range returns min.
TEST(Random, RangesKeepTheirBounds) {
    RandomGenerator g(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 20000; ++i) {
        int n = g.Range(3, 7);
        ASSERT_GE(n, 3);
        ASSERT_LT(n, 7) << "the int range excludes max";
        sawMin |= n == 3;
        sawMaxMinusOne |= n == 6;
        float f = g.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(g.Range(5, 5), 5);
    EXPECT_EQ(g.Range(5, 2), 5);
}

TEST(Random, StaticsUseTheCurrentWorldsGenerator) {
    World world;
    Random::InitState(9);
    float first = Random::value();
    Random::InitState(9);
    EXPECT_EQ(Random::value(), first);
}

}  // namespace
}  // namespace ho::test
