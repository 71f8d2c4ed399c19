#include "platform/system/RandomSource.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <set>

namespace engine {
namespace {

constexpr int kDraws = 2000;

TEST(RandomSourceTest, IntegersStayInTheHalfOpenRangeAndReachBothEnds) {
  struct Case {
    int min, max;
  };
  for (const Case range :
       {Case{0, 1}, Case{0, 6}, Case{-3, 3}, Case{INT_MAX - 2, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
    RandomSource random(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
      const int value = random.Range(range.min, range.max);
      ASSERT_GE(value, range.min);
      ASSERT_LT(value, range.max);
      seen.insert(value);
    }
    EXPECT_EQ(int(seen.size()), range.max - range.min) << range.min << ".." << range.max;
  }
}

TEST(RandomSourceTest, FullIntegerRangeStaysBelowTheTop) {
  RandomSource random(11);
  for (int i = 0; i < kDraws; ++i) ASSERT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomSourceTest, EmptyRangesGiveTheMinimum) {
  RandomSource random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
  EXPECT_EQ(random.Range(2.0f, 1.0f), 2.0f);
}

TEST(RandomSourceTest, FloatsStayInTheClosedRange) {
  struct Case {
    float min, max;
  };
  for (const Case range : {Case{0, 1}, Case{-2.5f, -2.25f}, Case{1.0f, 1.0000001f}, Case{-FLT_MAX, FLT_MAX}}) {
    RandomSource random(3);
    for (int i = 0; i < kDraws; ++i) {
      const float value = random.Range(range.min, range.max);
      ASSERT_GE(value, range.min);
      ASSERT_LE(value, range.max);
    }
  }
}

TEST(RandomSourceTest, SameSeedRepeatsAndAnotherSeedDiffers) {
  const auto draw = [](std::uint64_t seed) {
    RandomSource random(seed);
    std::vector<double> values;
    for (int i = 0; i < 50; ++i) {
      values.push_back(random.Range(0, 1000));
      values.push_back(random.Range(0.0f, 1.0f));
    }
    return values;
  };
  EXPECT_EQ(draw(42), draw(42));
  EXPECT_NE(draw(42), draw(43));
}

}  // namespace
}  // namespace engine
