/*
 * Checks the engine's seeded random source for repeatability, pinned output, bounds and spread. A
 * generator is built from a seed, then read through Range, which gives integers below an exclusive
 * maximum, and Value, which gives floats from 0 up to but not including 1. Each test builds its
 * own generators, so draws made in one test cannot shift the numbers seen in another.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/platform/random.h"

namespace {

// Alternates the two kinds of draw and returns 100 floats, so a comparison covers both calls and
// their interleaving. Integers of up to 1000 in size fit a float exactly, so the cast loses
// nothing.
std::vector<float> Draws(engine::Random& random) {
  std::vector<float> out;
  for (int i = 0; i < 50; ++i) {
    out.push_back(static_cast<float>(random.Range(-1000, 1000)));
    out.push_back(random.Value());
  }
  return out;
}

TEST(RandomTest, SeedFixesTheSequence) {
  engine::Random a(42);
  engine::Random b(42);
  engine::Random other(43);
  auto first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(other));
  // By now a has given 100 numbers, so equality below means Reseed goes right back to the start.
  a.Reseed(42);
  EXPECT_EQ(Draws(a), first);
}

// The first draws of two seeds, as every standard library must give them: a change here
// changes every seeded run and every recorded playthrough.
TEST(RandomTest, FirstDrawsArePinned) {
  struct Case {
    std::uint64_t seed;
    int min;
    int max;
    std::vector<int> draws;
  };
  const Case cases[] = {{1, 0, 100, {28, 62, 30, 46, 84, 9, 28, 65}},
                        {20261225, -1000, 1000, {463, 57, 327, 695, -511, -877}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seed);
    engine::Random random(c.seed);
    std::vector<int> draws;
    for (size_t i = 0; i < c.draws.size(); ++i) draws.push_back(random.Range(c.min, c.max));
    EXPECT_EQ(draws, c.draws);
  }
}

TEST(RandomTest, RangeStaysInBoundsAndReachesBothEnds) {
  struct Case {
    int min;
    int max;
  };
  // The last case spans 4294967295 values, more than an int can hold, hence the long long
  // arithmetic for span.
  const Case cases[] = {{0, 1}, {0, 2}, {-3, 3}, {5, 6}, {INT_MIN, INT_MIN + 3}, {INT_MAX - 3, INT_MAX},
                        {INT_MIN, INT_MAX}};
  engine::Random random(7);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = random.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Small ranges: every value turns up, so neither end is lost.
    long long span = static_cast<long long>(c.max) - c.min;
    if (span <= 8) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(span));
    }
  }
}

TEST(RandomTest, EmptyRangeGivesItsMinimum) {
  engine::Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, ValueIsBelowOneAndSpread) {
  engine::Random random(3);
  double sum = 0;
  int low = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    float v = random.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    sum += v;
    if (v < 0.1f) ++low;
  }
  // With an even spread, the mean of 20000 draws strays by about 0.002, so 0.02 leaves ample room.
  EXPECT_NEAR(sum / n, 0.5, 0.02);
  EXPECT_NEAR(low / static_cast<double>(n), 0.1, 0.02);
}

}  // namespace
