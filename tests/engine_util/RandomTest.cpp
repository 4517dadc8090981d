/*
 * Checks the seeded random stream: its raw output, its integer and float ranges, and its
 * repeatability. Integer ranges leave out the upper bound while float ranges include it, and both
 * draw from the same underlying sequence of 32-bit values. Seeds are fixed, so a run gives the
 * same numbers every time and the statistical checks cannot fail by chance.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::RandomStream;

namespace {

TEST(Random, MatchesTheReferenceGenerator) {
    // The published first outputs of PCG32 seeded with 42 on stream 54: the same on every platform.
    RandomStream rng(42);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(rng.NextUInt(), expected);
}

TEST(Random, IntegerRangesNeverDrawTheUpperBound) {
    struct Case {
        int min, max;
    } cases[] = {{0, 3}, {-2, 2}, {5, 6}, {-10, -7}, {0, 1}};
    RandomStream rng(7);
    for (auto c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = rng.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // The bounds are checked above, so a full count means every value in the range was drawn,
        // as with -2, -1, 0 and 1 for the range -2 to 2.
        EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min)) << c.min << ".." << c.max;
    }
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(5, 4), 5);
    for (int i = 0; i < 1000; ++i) {
        // The width is 4294967295, too large for an int, so the subtraction inside must not be
        // done in signed arithmetic.
        int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, IntegerRangesAreEven) {
    RandomStream rng(2024);
    int counts[6] = {};
    for (int i = 0; i < 60000; ++i) ++counts[rng.Range(0, 6)];
    // Each value is expected 60000 / 6 = 10000 times with a standard deviation of about 91, so 500
    // leaves wide room while still catching a real bias.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

TEST(Random, FloatRangesIncludeBothEnds) {
    EXPECT_EQ(RandomStream::UnitFromBits(0), 0.0f);
    // The low eight bits do not count, which leaves 24 bits, as many as a float holds exactly.
    // That is why FF still gives 0 and FFFFFF00 already gives 1.
    EXPECT_EQ(RandomStream::UnitFromBits(0xFF), 0.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(RandomStream::UnitFromBits(0xFFFFFF00u), 1.0f);
    EXPECT_LT(RandomStream::UnitFromBits(0xFFFFFEFFu), 1.0f);

    // Find seeds whose first draw is the lowest and the highest value, and see Range land on the ends.
    std::optional<uint32_t> lowSeed, highSeed;
    // About one seed in 2^24, or 16.8 million, hits a given top value, so this loop can take many
    // millions of steps; the limit of 2^30 ends it if an end is out of reach.
    for (uint32_t seed = 0; seed < (1u << 30) && !(lowSeed && highSeed); ++seed) {
        uint32_t top = RandomStream(seed).NextUInt() >> 8;
        if (top == 0 && !lowSeed) lowSeed = seed;
        if (top == 0xFFFFFF && !highSeed) highSeed = seed;
    }
    ASSERT_TRUE(lowSeed && highSeed);
    EXPECT_EQ(RandomStream(*lowSeed).Range(0.1f, 0.3f), 0.1f);
    // Exact equality is intended: rounding in the scaling must not land beside or beyond the upper
    // end.
    EXPECT_EQ(RandomStream(*highSeed).Range(0.1f, 0.3f), 0.3f);
    EXPECT_EQ(RandomStream(*highSeed).Value(), 1.0f);
    EXPECT_EQ(RandomStream(*lowSeed).Value(), 0.0f);

    RandomStream rng(3);
    EXPECT_EQ(rng.Range(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 5000; ++i) {
        float v = rng.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(Random, ASeedGivesOneSequence) {
    // Mixes the three kinds of draw, so a change in how much of the sequence one of them uses
    // shifts everything after it. A double holds both the ints and the floats exactly.
    auto draw = [](RandomStream& rng) {
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(rng.Range(0, 100));
            out.push_back(rng.Range(-5.0f, 5.0f));
            out.push_back(rng.Value());
        }
        return out;
    };
    RandomStream a(123), b(123), c(124);
    auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    // Seeding again restarts the sequence from the beginning, whatever was drawn before.
    a.Seed(123);
    EXPECT_EQ(draw(a), first);

    // The game's stream is the same generator.
    engine::Random::Seed(123);
    RandomStream same(123);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(engine::Random::Range(0, 1000), same.Range(0, 1000));
}

}  // namespace
