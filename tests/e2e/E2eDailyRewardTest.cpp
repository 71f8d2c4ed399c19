// The daily reward across runs, on the script's clock. Every run sets the clock to an absolute
// time, so the real milliseconds between processes cannot move a run across the one-day line.

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

constexpr long long kFirstRun = 1700000000;  // whole seconds: the store keeps whole seconds
constexpr const char* kRewardButton = "Canvas/MainPanel/DailyRewardButton";

// The clock is set a second before the main menu (10.02 s) reads it, so that only a few real
// milliseconds pass between setting the clock and using it.
std::string AtClock(long long seconds, const std::string& rest) {
  return "wait 9\nclock =" + std::to_string(seconds) + "\nwait 1.5\ntree\n" + rest + "quit\n";
}

bool RewardDue(const RunResult& run) {
  const std::string line = run.TreeLine(kRewardButton);
  EXPECT_FALSE(line.empty()) << "no " << kRewardButton << " in the tree";
  return line.find("button=interactable") != std::string::npos;
}

TEST(E2eDailyRewardTest, DueAgainOnlyAfterMoreThanADay) {
  Installation game;
  const RunResult first = game.Play(AtClock(kFirstRun, "click " + std::string(kRewardButton) + "\nframes 2\n"));
  ASSERT_TRUE(first.exited && first.status == 0) << first.err;
  EXPECT_TRUE(RewardDue(first)) << "a first run has never collected, so the reward is due";
  const auto coins = first.Events("coins");
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_EQ(coins[0]["delta"], 50);
  EXPECT_EQ(coins[0]["value"], 100);
  const auto stamp = ReadStored(game.storeFile(), "PreviousTime");
  ASSERT_TRUE(stamp);
  EXPECT_EQ(stamp->type, "integer");
  EXPECT_EQ(stamp->text, std::to_string(kFirstRun));

  struct Later {
    long long secondsAfter;
    bool due;
  };
  for (const Later later : {Later{86400, false}, Later{86401, true}}) {
    SCOPED_TRACE("collected " + std::to_string(later.secondsAfter) + " s before");
    const RunResult run = game.Play(AtClock(kFirstRun + later.secondsAfter, ""));
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_EQ(RewardDue(run), later.due) << run.TreeLine(kRewardButton);
    EXPECT_NE(run.TreeLine("Canvas/MainPanel/CoinBar/CoinText").find("text=\"100\""), std::string::npos);
  }
  // Looking is not collecting: the stamp still holds the first collection.
  EXPECT_EQ(ReadStored(game.storeFile(), "PreviousTime")->text, std::to_string(kFirstRun));
}

}  // namespace
}  // namespace e2e
