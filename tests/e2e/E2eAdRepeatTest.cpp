// The same seed and script give the same run, whatever the number of ad simulator threads: every
// fill draw and every notification lands in the same frame, in the same order.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

// Half the loads fail and banners reload every half second, so the tiers shown depend on every draw.
std::vector<std::string> RunWithThreads(int threads) {
  Installation game;
  std::ofstream(game.dataDir() / "ads-profile.json")
      << R"({"threads": )" << threads
      << R"(, "lockstep": true, "default": {"fill": 0.5, "latency": 0.05, "refresh": 0.5}})";
  const RunResult run = game.Play(
      "wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\nwait 20\n"
      "click Canvas/BackButton\nwait 20\nquit\n");
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  std::vector<std::string> lines;
  // Debug lines name the run's own folders; everything else must repeat exactly.
  for (const Json& line : run.trace)
    if (line.value("ev", "") != "log") lines.push_back(line.dump());
  return lines;
}

TEST(E2eAdRepeatTest, TheSameSeedGivesTheSameRunWithTwoOrEightThreads) {
  const std::vector<std::string> two = RunWithThreads(2);
  const std::vector<std::string> eight = RunWithThreads(8);
  ASSERT_FALSE(two.empty());
  std::set<std::string> banners;
  for (const std::string& line : two)
    if (line.find("\"ev\":\"banner\"") != std::string::npos) banners.insert(line.substr(line.find("\"kind\"")));
  EXPECT_GT(banners.size(), 4u) << "the fills should vary within a run, or the comparison shows nothing";
  ASSERT_EQ(two.size(), eight.size());
  for (std::size_t i = 0; i < two.size(); ++i) ASSERT_EQ(two[i], eight[i]) << "line " << i;
}

}  // namespace
}  // namespace e2e
