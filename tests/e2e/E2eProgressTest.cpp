// Progress across processes: what a save point, the normal exit and a crash leave in the store.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <map>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

// The main menu loads at 10.02 s; the Play button is its save point and leads to level selection.
constexpr const char* kToMainMenu = "wait 10.5\n";
// Play shows an interstitial, under which the game stands still until the player closes it.
constexpr const char* kPressPlay = "click Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\n";

const std::vector<std::string> kOneTimeEvents{"First_Loading", "Main_Menu", "Level_Selection"};

Json StoredJson(const Installation& game, const std::string& key) {
  const auto stored = ReadStored(game.storeFile(), key);
  if (!stored) return nullptr;
  EXPECT_EQ(stored->type, "text") << key;
  return Json::parse(stored->text, nullptr, /*allow_exceptions=*/false);
}

std::map<std::string, int> OneTimeEventCounts(const std::vector<Json>& events) {
  std::map<std::string, int> counts;
  for (const Json& e : events)
    if (e.value("status", "") == "start") ++counts[e.value("p1", "")];
  return counts;
}

std::vector<Json> AnalyticsFileLines(const Installation& game) {
  std::ifstream in(game.dataDir() / "analytics.jsonl");
  std::vector<Json> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(Json::parse(line));
  return lines;
}

// The store must hold exactly the JSON the last save of each key printed.
void ExpectStoreMatchesLastSaves(const Installation& game, const RunResult& run) {
  const auto savedData = run.LastLog("Game data saved: ");
  const auto savedFlags = run.LastLog("Analytics flags saved: ");
  ASSERT_TRUE(savedData && savedFlags);
  const auto data = ReadStored(game.storeFile(), "GameData");
  const auto flags = ReadStored(game.storeFile(), "GameAnalytics");
  ASSERT_TRUE(data && flags);
  EXPECT_EQ(data->text, *savedData);
  EXPECT_EQ(flags->text, *savedFlags);
  EXPECT_EQ(IntegrityCheck(game.storeFile()), "ok");
}

TEST(E2eProgressTest, SecondRunLoadsWhatTheFirstSaved) {
  Installation game;
  const RunResult first = game.Play(std::string(kToMainMenu) + kPressPlay + "tree\nquit\n");
  ASSERT_TRUE(first.exited && first.status == 0) << first.err;
  EXPECT_NE(first.TreeLine("Canvas/Levels/Level0").find("button=interactable"), std::string::npos)
      << "level selection should show with level 0 open";
  const Json data = StoredJson(game, "GameData");
  ASSERT_TRUE(data.is_object());
  EXPECT_EQ(data["Coins"], 50);
  EXPECT_EQ(data["FirstTime"], false);
  EXPECT_EQ(data["LevelStars"], Json(std::vector<int>(10, 0)));
  for (const std::string& name : kOneTimeEvents)
    EXPECT_EQ(OneTimeEventCounts(first.Events("analytics"))[name], 1) << name;

  const RunResult second = game.Play(std::string(kToMainMenu) + "tree\n" + kPressPlay + "quit\n");
  ASSERT_TRUE(second.exited && second.status == 0) << second.err;
  const auto again = OneTimeEventCounts(second.Events("analytics"));
  for (const std::string& name : kOneTimeEvents) EXPECT_FALSE(again.contains(name)) << name << " sent twice";
  EXPECT_NE(second.TreeLine("Canvas/MainPanel/CoinBar/CoinText").find("text=\"50\""), std::string::npos)
      << second.TreeLine("Canvas/MainPanel/CoinBar/CoinText");
  EXPECT_NE(second.TreeLine("Canvas/Coins200Panel").find("active=no"), std::string::npos);
  for (const Json& coins : second.Events("coins")) EXPECT_NE(coins["delta"], 200) << "first-run gift granted again";
  EXPECT_EQ(StoredJson(game, "GameData")["Coins"], 50);

  // The analytics backend saw each one-time event once for the installation, not once per run.
  std::map<std::string, int> sent;
  for (const Json& line : AnalyticsFileLines(game)) ++sent[line.value("p1", "")];
  for (const std::string& name : kOneTimeEvents) EXPECT_EQ(sent[name], 1) << name;
}

TEST(E2eProgressTest, QuitWritesProgressThenFlags) {
  struct Case {
    const char* when;
    std::string script;
  };
  const Case cases[] = {
      {"in the boot scene, before any save point", "wait 2\nquit\n"},
      {"on level selection, after the Play save point", std::string(kToMainMenu) + kPressPlay + "quit\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Installation game;
    const RunResult run = game.Play(c.script);
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    const auto stores = run.Events("store");
    ASSERT_GE(stores.size(), 2u);
    const Json& data = stores[stores.size() - 2];
    const Json& flags = stores.back();
    EXPECT_EQ(data.value("key", ""), "GameData");
    EXPECT_EQ(flags.value("key", ""), "GameAnalytics");
    // Both belong to the exit, which runs after the last frame.
    const Json lastFrame = run.trace.back()["f"];
    EXPECT_EQ(data["f"], lastFrame);
    EXPECT_EQ(flags["f"], lastFrame);
    ExpectStoreMatchesLastSaves(game, run);
  }
}

// Back in the menu a day after the Play save point, the daily reward is collected again (100 → 150
// coins). Collecting is itself a save point, so a crash right after it keeps both its time and its
// coins: nothing of the reward is used up and lost.
TEST(E2eProgressTest, KillKeepsExactlyTheLastSavePoint) {
  Installation game;
  const RunResult run = game.Play("clock =1700000000\n" + std::string(kToMainMenu) +
                                  "click Canvas/MainPanel/DailyRewardButton\nframes 2\n" + kPressPlay +
                                  "clock =1700090000\n"
                                  "click Canvas/BackButton\nframes 2\n"
                                  "click Canvas/MainPanel/DailyRewardButton\nframes 2\n"
                                  "kill\n");
  ASSERT_FALSE(run.exited) << "status " << run.status << ": " << run.err;
  ASSERT_EQ(run.status, SIGKILL);
  ASSERT_FALSE(run.timedOut);

  const auto coins = run.Events("coins");
  ASSERT_FALSE(coins.empty());
  ASSERT_EQ(coins.back()["value"], 150);

  int rewardWrites = 0;
  for (const Json& e : run.Events("store")) rewardWrites += e.contains("keys");
  EXPECT_EQ(rewardWrites, 2) << "each collection stores its time and the coins in one write";
  ExpectStoreMatchesLastSaves(game, run);
  EXPECT_EQ(StoredJson(game, "GameData")["Coins"], 150);
  const auto previous = ReadStored(game.storeFile(), "PreviousTime");
  ASSERT_TRUE(previous);
  EXPECT_EQ(previous->type, "integer");
  EXPECT_EQ(previous->text, "1700090000");
}

}  // namespace
}  // namespace e2e
