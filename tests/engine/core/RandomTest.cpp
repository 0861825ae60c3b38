// The game's random numbers: within their ranges, and repeatable from a seed.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Random.h"

namespace {

using engine::Random;

// Seeding is a static call, so both loops draw from the same shared generator. The second seed has
// to rewind it fully, or the two lists would be successive stretches of one sequence.
TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    std::vector<int> first, second;
    Random::seed(42);
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 1000));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) second.push_back(Random::range(0, 1000));
    EXPECT_EQ(first, second);
}

TEST(RandomTest, WholeNumbersStayInTheirHalfOpenRangeAndReachBothEnds) {
    struct Case {
        const char* what;
        int lo, hi;
        int wantMin, wantMax;
    };
    const std::vector<Case> cases = {
        {"the landscape pool", 2, 5, 2, 4},
        {"around zero", -2, 2, -2, 1},
        {"one value", 7, 8, 7, 7},
        {"empty range gives its start", 3, 3, 3, 3},
        {"reversed range gives its start", 5, 1, 5, 5},
    };
    Random::seed(7);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both trackers start beyond the opposite end, so the first draw replaces them. For {2, 5}
        // they start at 105 and -98.
        int lo = k.hi + 100, hi = k.lo - 100;
        // With at most four possible values, 200 draws miss an end with negligible chance, and the
        // fixed seed repeats the same draws on each run.
        for (int i = 0; i < 200; ++i) {
            const int v = Random::range(k.lo, k.hi);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, k.wantMin);
        EXPECT_EQ(hi, k.wantMax);
    }
}

TEST(RandomTest, FractionsStayWithinTheirClosedRange) {
    struct Case {
        float lo, hi;
    };
    const std::vector<Case> cases = {{0, 1}, {-3, -1}, {2, 2}, {5, -5}};
    Random::seed(3);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.lo);
        // The bounds are sorted because {5, -5} is reversed: here results may lie anywhere from -5
        // to 5, while the whole-number version returns the start.
        const float lo = std::min(k.lo, k.hi), hi = std::max(k.lo, k.hi);
        for (int i = 0; i < 200; ++i) {
            const float v = Random::range(k.lo, k.hi);
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
        }
    }
    for (int i = 0; i < 200; ++i) {
        const float v = Random::value();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

}  // namespace
