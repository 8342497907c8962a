/*
 * Pins the generator to exact values and checks the range of RandomBelow. All calls share the
 * global RandomState, so each test sets it first and the order of draws matters.
 */
#include "module/display/random_generator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SequenceCase {
  const char* name;
  uint16_t seed;
  std::vector<uint16_t> draws;
};

// A draw is bits 16 to 30 of the new state: seed 0 gives state 2531011, and 2531011 / 65536 is 38.
// Seed 1 gives 2745024 and so 41.
TEST(RandomGenerator, SeededSequences) {
  const SequenceCase cases[] = {
      {"seed 0 starts at state 2531011", 0, {38, 7719, 21238}},
      {"seed 1 is the unseeded state", 1, {41, 18467, 6334}},
      {"upper half of a seed stays 0", 0xFFFF, {17440, 23604, 14611}},
  };
  for (const SequenceCase& row : cases) {
    SeedRandom(row.seed);
    for (size_t i = 0; i < row.draws.size(); ++i) {
      EXPECT_EQ(NextRandom(), row.draws[i]) << row.name << ", draw " << i;
    }
  }
}

TEST(RandomGenerator, StateAdvancesModulo2To32AndDrawsStayIn15Bits) {
  // Set directly, since SeedRandom takes only 16 bits. This value acts as -1, so the next state is
  // 2531011 - 214013 = 2316998 and the draw is 35.
  RandomState = 0xFFFFFFFFu;
  uint16_t draw = NextRandom();
  EXPECT_EQ(RandomState, 0xFFFFFFFFu * 214013u + 2531011u);
  EXPECT_EQ(draw, (RandomState >> 16) & 0x7FFF);
  for (int i = 0; i < 10000; ++i) EXPECT_LE(NextRandom(), 32767);
}

TEST(RandomBelow, IsNeverNegativeAndBelowTheMagnitude) {
  struct Case {
    int16_t n;
    int16_t below;
  };
  const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {199, 199}, {-23, 23}, {-1, 1}, {-32768, 32767}};
  for (const Case& row : cases) {
    SeedRandom(12345);
    bool sawTop = false;
    for (int i = 0; i < 5000; ++i) {
      int16_t value = RandomBelow(row.n);
      ASSERT_GE(value, 0) << "n = " << row.n;
      ASSERT_LT(value, row.below) << "n = " << row.n;
      sawTop |= value == row.below - 1;
    }
    // With 199 values, 5000 draws hit each about 25 times; for the widest range, reaching the top
    // cannot be counted on.
    if (row.below <= 199) {
      EXPECT_TRUE(sawTop) << "n = " << row.n << " never reached its top";
    }
  }
}

TEST(RandomBelow, IsTheRemainderOfOneDraw) {
  SeedRandom(0);
  EXPECT_EQ(RandomBelow(10), 38 % 10);
  EXPECT_EQ(RandomBelow(-23), 7719 % 23);
  EXPECT_EQ(RandomBelow(1), 0);
  // 2437 is the fourth draw from seed 0.
  EXPECT_EQ(NextRandom(), 2437) << "RandomBelow(1) must still use up its draw";
}

}  // namespace
