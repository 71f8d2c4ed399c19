// The same seed and script give the same run, whatever the number of ad simulator threads and
// however busy the machine: every fill draw and every notification lands in the same frame, in the
// same order, and so do the levels' loads and everything that happens in them.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <set>
#include <thread>
#include <vector>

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

// Three runs of one seed at once, with every core kept busy besides: the gameplay scene's background
// load lasts the same frames in each, so the levels, their ads and banners line up frame for frame.
TEST(E2eAdRepeatTest, ThreeAutoplaysOfOneSeedSideBySideUnderLoadRepeatFrameForFrame) {
  constexpr int kRuns = 3;
  std::vector<std::unique_ptr<Installation>> games;
  for (int i = 0; i < kRuns; ++i) {
    games.push_back(std::make_unique<Installation>());
    std::ofstream(games.back()->dataDir() / "ads-profile.json")
        << R"({"default": {"fill": 0.5, "latency": 0.05, "refresh": 0.5}})";
  }
  std::atomic<bool> busy{true};
  std::vector<std::thread> load;
  for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
    load.emplace_back([&busy] {
      volatile unsigned long spin = 0;
      while (busy.load(std::memory_order_relaxed)) spin = spin + 1;
    });
  std::vector<RunResult> runs(kRuns);
  std::vector<std::thread> players;
  for (int i = 0; i < kRuns; ++i)
    players.emplace_back([&, i] {
      const Installation& game = *games[static_cast<std::size_t>(i)];
      runs[static_cast<std::size_t>(i)] = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--seed", "11",
                                                    "--trace", game.traceFile().string(), "--autoplay", "0,1,2"},
                                                   {}, std::chrono::seconds(240));
    });
  for (std::thread& t : players) t.join();
  busy = false;
  for (std::thread& t : load) t.join();

  const std::set<std::string> kinds{"scene", "hook", "ad", "banner", "checkpoint", "enemy", "panel"};
  std::vector<std::vector<std::string>> traces;
  for (const RunResult& run : runs) {
    ASSERT_TRUE(run.exited && run.status == 0) << run.out << run.err;
    std::vector<std::string> lines;
    for (const Json& line : run.trace)
      if (kinds.contains(line.value("ev", ""))) lines.push_back(line.dump());
    traces.push_back(std::move(lines));
  }
  const auto count = [&](const std::string& text) {
    return std::count_if(traces[0].begin(), traces[0].end(),
                         [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_EQ(count(R"("name":"GameplayStart")"), 3) << "the runs go into three levels";
  EXPECT_GT(count(R"("ev":"checkpoint")"), 3);
  EXPECT_GT(count(R"("ev":"enemy")"), 0);
  EXPECT_GT(count(R"("ev":"banner")"), 10);
  for (int i = 1; i < kRuns; ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    ASSERT_EQ(traces[static_cast<std::size_t>(i)].size(), traces[0].size());
    for (std::size_t line = 0; line < traces[0].size(); ++line)
      ASSERT_EQ(traces[static_cast<std::size_t>(i)][line], traces[0][line]) << "line " << line;
  }
}

}  // namespace
}  // namespace e2e
