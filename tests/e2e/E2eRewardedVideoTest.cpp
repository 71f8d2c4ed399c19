// Rewarded videos through the binary: the extra-time offer at the first time-out and the hint
// panel's video both pay out through a rewarded show that the player watches to its end and closes.

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

namespace e2e {
namespace {

// Every button with an interstitial switch on shows one (the bundled policy: Play, Home, Complete
// and Fail); the player closes it before going on, since the game stands still under it.
constexpr const char* kCloseAd = "frames 2\nclick AdOverlay/FullScreenAd/CloseButton\n";
// A rewarded video plays 5 s before its close button shows.
constexpr const char* kWatchAndClose = "wait 6\nclick AdOverlay/FullScreenAd/CloseButton\nwait 1\n";

std::string OpenLevel(int level) {
  return std::string("wait 10.5\nclick Canvas/MainPanel/PlayButton\n") + kCloseAd +
         "wait 1\nclick Canvas/Levels/Level" + std::to_string(level) + "\nframes 2\n";
}

std::vector<std::string> Kinds(const RunResult& run) {
  std::vector<std::string> kinds;
  for (const Json& e : run.trace) {
    const std::string ev = e.value("ev", "");
    if (ev == "ad") kinds.push_back("ad " + e.value("format", "") + " " + e.value("source", ""));
    if (ev == "reward") kinds.push_back("reward");
    if (ev == "hook" && e.value("name", "") == "OnWatchVideoReward") kinds.push_back("hook OnWatchVideoReward");
  }
  return kinds;
}

// The rewarded show, then its payout reaching the game, in that order and once.
void ExpectOnePaidRewardedShow(const RunResult& run) {
  const auto kinds = Kinds(run);
  const auto shown = std::find(kinds.begin(), kinds.end(), "ad rewarded UltraHigh");
  ASSERT_NE(shown, kinds.end()) << run.err;
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "ad rewarded UltraHigh"), 1);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "reward"), 1);
  EXPECT_EQ(std::vector<std::string>(shown + 1, kinds.end()),
            (std::vector<std::string>{"hook OnWatchVideoReward", "reward"}));
}

TEST(E2eRewardedVideoTest, ExtraTimeOfferAtTheFirstTimeOutPaysThroughARewardedShow) {
  Installation game;
  // The opening cut-scene ends by itself; the level's 90 s then run out and the offer opens, with
  // no interstitial over it (the bundled document turns the fail button's off).
  const RunResult run = game.Play(OpenLevel(0) + "wait 130\nclick Canvas/WatchVideoPanel/Content/WatchVideoButton\n" +
                                  kWatchAndClose + "tree\nquit\n");
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  ExpectOnePaidRewardedShow(run);
  const auto kinds = Kinds(run);
  EXPECT_EQ(
      std::count_if(kinds.begin(), kinds.end(), [](const std::string& k) { return k.starts_with("ad interstitial"); }),
      1)
      << "the Play button's only";
  EXPECT_NE(run.TreeLine("Canvas/WatchVideoPanel").find("active=no"), std::string::npos)
      << "the offer closes once the extra time is granted: " << run.TreeLine("Canvas/WatchVideoPanel");
  EXPECT_TRUE(run.TreeLine("AdOverlay/FullScreenAd").empty()) << "the closed ad is gone";
}

TEST(E2eRewardedVideoTest, HintPanelVideoPaysFiftyCoinsThroughARewardedShow) {
  Installation game;
  {
    // A player who has opened every level.
    engine::Trace trace;
    engine::DebugLog log(trace, false);
    engine::KeyValueStore store(game.storeFile(), trace, log);
    ASSERT_TRUE(store.SetString("GameData", R"({"LevelCompleted":9,"Coins":50,"TotalScores":0,"TotalStars":20,)"
                                            R"("LevelStars":[2,2,2,2,2,2,2,2,2,2],"FirstTime":false})"));
  }
  const RunResult run =
      game.Play(OpenLevel(6) + "wait 20\nclick Canvas/MainPanel/HintButton\n" +
                "click Canvas/HintPanel/Content/WatchVideoButton\n" + kWatchAndClose + "tree\nquit\n");
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  ExpectOnePaidRewardedShow(run);
  const auto coins = run.Events("coins");
  ASSERT_FALSE(coins.empty());
  EXPECT_EQ(coins.back()["delta"], 50);
  EXPECT_NE(run.TreeLine("Canvas/HintPanel").find("active=no"), std::string::npos) << run.TreeLine("Canvas/HintPanel");
}

}  // namespace
}  // namespace e2e
