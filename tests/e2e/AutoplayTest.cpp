// The binary's --autoplay: levels played from the main menu by their walkthroughs, one line each.

#include <array>
#include <cstdio>
#include <map>

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

// The stars a level's button asks for, as the level selection has them.
constexpr std::array<int, 10> kStarsRequired{0, 0, 0, 2, 4, 6, 14, 16, 18, 20};

TEST(AutoplayTest, PlaysTheWholeGameFromAFreshInstallAndKeepsTheProgress) {
  Installation game(/*realAds=*/true);  // the bundled VAST tags, as `make run` plays
  const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--seed", "1", "--trace",
                                  game.traceFile().string(), "--autoplay"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.out << run.err;

  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 10u) << run.out;
  int totalStars = 0;
  int nearMisses = 0;
  std::vector<int> stars;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    // Every level opened with the stars taken before it.
    EXPECT_GE(totalStars, kStarsRequired[i]);
    // "level N: complete, S stars, T s", then ", closest D m" where the enemy walked
    int level = -1, earned = -1, consumed = 0;
    double seconds = 0;
    const int fields =
        std::sscanf(lines[i].c_str(), "level %d: complete, %d %*[a-z], %lf s%n", &level, &earned, &seconds, &consumed);
    ASSERT_EQ(fields, 3);
    const bool enemyLevel = i >= 2 && i <= 5;
    double closest = 0;
    int rest = 0;
    const bool measured = std::sscanf(lines[i].c_str() + consumed, ", closest %lf m%n", &closest, &rest) == 1;
    EXPECT_EQ(measured, enemyLevel || i == 9) << "he is out in levels 2 to 5 and at the end of level 9";
    if (enemyLevel && closest < 6.0) ++nearMisses;
    EXPECT_EQ(static_cast<std::size_t>(consumed + rest), lines[i].size());
    EXPECT_EQ(level, static_cast<int>(i));
    EXPECT_GT(seconds, 0);
    stars.push_back(earned);
    totalStars += earned;
  }
  // He crosses the story's way: the walkthroughs pass within 6 m of him in most of his levels.
  EXPECT_GE(nearMisses, 3);

  // From the main menu, each level through the level selection, won before the next is chosen.
  std::vector<std::string> screens;
  for (const Json& e : run.Events("hook"))
    for (const char* name : {"MainMenuStart", "LevelSelectionStart", "GameplayStart", "CompleteStart"})
      if (e["name"] == name) screens.push_back(name);
  std::vector<std::string> expected{"MainMenuStart"};
  for (int level = 0; level < 10; ++level)
    for (const char* name : {"LevelSelectionStart", "GameplayStart", "CompleteStart"}) expected.push_back(name);
  EXPECT_EQ(screens, expected);

  // Every full-screen ad was a VAST ad from the bundled tags, watched to its end (the autoplay
  // closes an ad once it may): each one's impression, quartiles, complete and close reached their
  // addresses, once each (the last may still be on its way when the run ends).
  const auto shown = run.Events("ad");
  ASSERT_GE(shown.size(), 10u) << "an interstitial on each complete panel at least";
  std::map<std::string, int> fired;
  for (const Json& t : run.Events("tracker"))
    if (t["ad"] == "hideaway-test-interstitial") ++fired[t["event"]];
  int interstitials = 0;
  for (const Json& a : shown) interstitials += a["format"] == "interstitial";
  for (const char* event : {"creativeView", "firstQuartile", "midpoint", "thirdQuartile", "close"}) {
    EXPECT_LE(fired[event], interstitials) << event;
    EXPECT_GE(fired[event], interstitials - 1) << event;
  }
  EXPECT_GE(fired["impression"], 2 * (interstitials - 1)) << "the wrapper's and the inline ad's";

  // It ends on level 9's complete panel, after all of the last level's checkpoints.
  const auto panels = run.Events("panel");
  ASSERT_FALSE(panels.empty());
  Json lastOpened;
  for (const Json& p : panels)
    if (p["open"] == true) lastOpened = p;
  EXPECT_EQ(lastOpened["name"], "LevelCompletePanel");
  std::vector<int> lastLevel;
  for (const Json& c : run.Events("checkpoint"))
    if (c["level"] == 9) lastLevel.push_back(c["index"]);
  EXPECT_EQ(lastLevel, (std::vector<int>{0, 1, 2}));

  const auto data = ReadStored(game.storeFile(), "GameData");
  ASSERT_TRUE(data);
  const Json progress = Json::parse(data->text);
  EXPECT_EQ(progress["LevelCompleted"], 10);
  EXPECT_EQ(progress["TotalStars"], totalStars);
  for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(progress["LevelStars"][i], stars[i]) << "level " << i;
  EXPECT_GE(progress["Coins"].get<int>(), 50 + 10 * 30);

  // Played again, from the last level (whose panel has no Next) on to an earlier one: the best
  // stars stay as they are, and so does the star total.
  const RunResult again = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--autoplay", "9,5"});
  ASSERT_TRUE(again.exited);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  const auto replayed = Lines(again.out);
  ASSERT_EQ(replayed.size(), 2u) << again.out;
  EXPECT_EQ(replayed[0].rfind("level 9: complete, " + std::to_string(stars[9]) + " stars", 0), 0u) << replayed[0];
  EXPECT_EQ(replayed[1].rfind("level 5: complete, " + std::to_string(stars[5]) + " stars", 0), 0u) << replayed[1];
  const auto keptData = ReadStored(game.storeFile(), "GameData");
  ASSERT_TRUE(keptData);
  const Json kept = Json::parse(keptData->text);
  EXPECT_EQ(kept["LevelCompleted"], 10);
  EXPECT_EQ(kept["TotalStars"], totalStars);
}

TEST(AutoplayTest, StopsAtALevelThePlayerHasNotReached) {
  Installation game;
  const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--autoplay", "7"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), std::vector<std::string>{"level 7: locked"});
  const auto data = ReadStored(game.storeFile(), "GameData");
  ASSERT_TRUE(data) << "the Play button saves";
  EXPECT_EQ(Json::parse(data->text)["LevelCompleted"], 0);
}

TEST(AutoplayTest, RefusesABadLevelList) {
  Installation game;
  const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--autoplay", "0,12"});
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 2);
  ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
  EXPECT_NE(run.ErrLines()[0].find("0,12"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace e2e
