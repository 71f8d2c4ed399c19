// The binary's --autoplay: levels played from the main menu by their walkthroughs, one line each.

#include <cstdio>

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

TEST(AutoplayTest, PlaysLevelsZeroToFourFromAFreshInstallAndKeepsTheProgress) {
  Installation game;
  const RunResult run =
      game.Run({"--headless", "--data-dir", game.dataDir().string(), "--seed", "1", "--autoplay", "0,1,2,3,4"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.out << run.err;

  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  int totalStars = 0;
  std::vector<int> stars;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // "level N: complete, S stars, T s"
    int level = -1, earned = -1, consumed = 0;
    double seconds = 0;
    const int fields = std::sscanf(lines[i].c_str(), "level %d: complete, %d %*[a-z], %lf s%n", &level, &earned,
                                   &seconds, &consumed);
    ASSERT_EQ(fields, 3) << lines[i];
    EXPECT_EQ(static_cast<std::size_t>(consumed), lines[i].size()) << lines[i];
    EXPECT_EQ(level, static_cast<int>(i));
    EXPECT_GT(seconds, 0);
    stars.push_back(earned);
    totalStars += stars.back();
  }
  // Enough stars on the way for the star gates of levels 3 and 4.
  EXPECT_GE(stars[0] + stars[1] + stars[2], 2);
  EXPECT_GE(stars[0] + stars[1] + stars[2] + stars[3], 4);

  const auto data = ReadStored(game.storeFile(), "GameData");
  ASSERT_TRUE(data);
  const Json progress = Json::parse(data->text);
  EXPECT_EQ(progress["LevelCompleted"], 5);
  EXPECT_EQ(progress["TotalStars"], totalStars);
  for (std::size_t i = 0; i < stars.size(); ++i) EXPECT_EQ(progress["LevelStars"][i], stars[i]) << "level " << i;
  EXPECT_GE(progress["Coins"].get<int>(), 50 + 5 * 30);
}

TEST(AutoplayTest, StopsWithFailureAtALevelWithoutAWalkthrough) {
  Installation game;
  const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--autoplay", "7"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Lines(run.out), std::vector<std::string>{"level 7: no walkthrough yet"});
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
