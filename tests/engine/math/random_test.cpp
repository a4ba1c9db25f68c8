// The seedable random numbers: their ranges and their repeatability from a seed.
#include "engine/math/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine;

namespace {

// Draws 5000 values from a fixed seed to check the ranges, then seeds twice alike and expects the
// same values for the same order of calls.
TEST(RandomTest, RangesAndRepeatability) {
    Random::Seed(7);
    std::set<int> ints;
    float lo = 1, hi = 0;
    for (int i = 0; i < 5000; ++i) {
        ints.insert(rand_int(6, 10));
        float f = rand_float(-5, 5);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
        ASSERT_GE(f, -5);
        ASSERT_LE(f, 5);
        ASSERT_LE(Random::InsideUnitSphere().Length(), 1.0f);
    }
    EXPECT_EQ(ints, (std::set<int>{6, 7, 8, 9})) << "upper end excluded";
    // A value within 0.01 of one end has a chance of 1 in 1000, so 5000 draws should bring about
    // five.
    EXPECT_LT(lo, -4.99f);
    EXPECT_GT(hi, 4.99f);
    EXPECT_EQ(rand_int(3, 3), 3);
    EXPECT_EQ(rand_float(2, 2), 2);

    Random::Seed(42);
    int a = rand_int(0, 1000000);
    float b = rand_float(0, 1);
    Random::Seed(42);
    EXPECT_EQ(rand_int(0, 1000000), a);
    EXPECT_EQ(rand_float(0, 1), b);
}

}  // namespace
