// The one place progress changes: coins saturate instead of wrapping, the shop's rule holds at the
// edges, and a win keeps the best stars.

#include "core/Progress.h"

#include <gtest/gtest.h>

#include <climits>

#include <nlohmann/json.hpp>

#include "platform/trace/Trace.h"

namespace {

TEST(ProgressTest, CoinsSaturateAndEveryChangeIsTraced) {
  struct Case {
    int balance, delta, expected;
  };
  // The first two sums would overflow an int and stop at INT_MAX. 5 - 9 would be -4 and stops at
  // 0, as does the largest possible loss.
  const Case cases[] = {{INT_MAX, 39, INT_MAX}, {INT_MAX - 5, 9, INT_MAX}, {5, -9, 0}, {50, 30, 80}, {0, INT_MIN, 0}};
  for (const Case& c : cases) {
    auto trace = engine::Trace::InMemory();
    GameData data = GameData::InitialAsset();
    data.Coins = c.balance;
    EXPECT_EQ(Progress::AddCoins(data, c.delta, *trace), c.expected) << c.balance << " + " << c.delta;
    const auto lines = trace->Events("coins");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["value"], c.expected);
    // The trace holds the delta asked for, not the one applied: 5 with -9 gives value 0 and delta
    // -9.
    EXPECT_EQ(lines[0]["delta"], c.delta);
  }
}

TEST(ProgressTest, SpendingNeedsMoreThanThePrice) {
  struct Case {
    int balance, price;
    bool sold;
  };
  // An equal balance is refused. In the third case balance minus price would overflow, and in the
  // last a negative price is refused although 5 is greater than -3.
  const Case cases[] = {{10, 10, false}, {11, 10, true}, {INT_MIN + 1, INT_MAX, false}, {5, -3, false}};
  for (const Case& c : cases) {
    auto trace = engine::Trace::InMemory();
    GameData data = GameData::InitialAsset();
    data.Coins = c.balance;
    EXPECT_EQ(Progress::SpendCoins(data, c.price, *trace), c.sold) << c.balance << " - " << c.price;
    EXPECT_EQ(data.Coins, c.sold ? c.balance - c.price : c.balance);
    EXPECT_EQ(trace->Events("coins").size(), c.sold ? 1u : 0u);
  }
}

TEST(ProgressTest, AWinKeepsTheBestStarsAndOpensTheNextLevel) {
  GameData data = GameData::InitialAsset();
  Progress::RecordWin(data, 4, 2);
  Progress::RecordWin(data, 4, 1);
  Progress::RecordWin(data, 2, 7);  // more stars than a level has
  // The later win with 1 star does not lower the 2, and 7 is cut to 3, so the total is 2 + 3 = 5.
  // Winning level 4 opens 5, and winning level 2 afterwards does not move that back.
  EXPECT_EQ(data.LevelStars[4], 2);
  EXPECT_EQ(data.LevelStars[2], 3);
  EXPECT_EQ(data.TotalStars, 5);
  EXPECT_EQ(data.LevelCompleted, 5);
  Progress::RecordWin(data, 10, 3);  // no such level
  EXPECT_EQ(data.LevelCompleted, 5);
}

}  // namespace
