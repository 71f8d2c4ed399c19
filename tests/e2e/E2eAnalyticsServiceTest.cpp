// The game binary sending its analytics events to a real HTTP server on 127.0.0.1: killed in the
// middle of a send, started again, and set up through the stored setting.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <set>

#include "e2e/GameProcess.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/AnalyticsCollector.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Args(const Installation& game, const std::string& url) {
  std::vector<std::string> args{"--headless", "--data-dir", game.dataDir().string(), "--seed", "1", "--autoplay", "0"};
  if (!url.empty()) args.insert(args.end(), {"--analytics-url", url});
  return args;
}

// What the game wrote to its local log, one "status p1 p2" a line: what must reach the service.
std::vector<std::string> LocalLog(const Installation& game) {
  std::vector<std::string> events;
  std::ifstream in(game.dataDir() / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    const Json event = Json::parse(line);
    events.push_back(event.value("status", "") + " " + event.value("p1", "") + " " + event.value("p2", ""));
  }
  return events;
}

std::vector<std::string> Described(const std::vector<AnalyticsCollector::Json>& events) {
  std::vector<std::string> described;
  for (const auto& event : events)
    described.push_back(event.value("status", "") + " " + event.value("p1", "") + " " + event.value("p2", ""));
  return described;
}

std::size_t Queued(const Installation& game) {
  std::string error;
  auto queue = engine::AnalyticsQueue::Open(game.dataDir() / engine::AnalyticsService::kQueueFileName, error);
  return queue ? queue->Count() : 9999;
}

TEST(E2eAnalyticsService, AKillDuringASendLosesNothingQueuedAndSendsNothingTwice) {
  std::mutex mutex;
  std::condition_variable changed;
  bool release = false;
  // The first request hangs until the game has been killed; every later one is taken.
  AnalyticsCollector service([&](int request) {
    if (request > 1) return 200;
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return release; });
    return 503;
  });
  ASSERT_TRUE(service.ok());
  Installation game;

  const RunResult killed = game.Run(Args(game, service.Url()), [&](pid_t pid) {
    if (service.WaitForRequests(1, std::chrono::seconds(20))) ::kill(pid, SIGKILL);
  });
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  changed.notify_all();
  ASSERT_FALSE(killed.exited) << killed.err;
  ASSERT_EQ(killed.status, SIGKILL);
  const std::vector<std::string> firstRun = LocalLog(game);
  ASSERT_FALSE(firstRun.empty());
  EXPECT_TRUE(service.Events().empty());

  const RunResult again = game.Run(Args(game, service.Url()));
  ASSERT_TRUE(again.exited && again.status == 0) << again.err;
  const std::vector<std::string> everything = LocalLog(game);
  ASSERT_GT(everything.size(), firstRun.size());

  const auto received = service.WaitForEvents(everything.size());
  EXPECT_EQ(Described(received), everything);  // every event, once, in the order they happened
  std::set<std::string> ids;
  for (const auto& event : received) ids.insert(event.value("id", ""));
  EXPECT_EQ(ids.size(), received.size());
  EXPECT_NE(received.front()["session"], received.back()["session"]);  // two runs, two sessions
  EXPECT_EQ(Queued(game), 0u);
}

TEST(E2eAnalyticsService, NothingIsSentUnlessAskedAndTheStoredSettingAsks) {
  AnalyticsCollector service;
  ASSERT_TRUE(service.ok());
  Installation game;
  const RunResult local = game.Run(Args(game, ""));
  ASSERT_TRUE(local.exited && local.status == 0) << local.err;
  EXPECT_FALSE(fs::exists(game.dataDir() / engine::AnalyticsService::kQueueFileName));
  const std::size_t localOnly = LocalLog(game).size();
  ASSERT_GT(localOnly, 0u);

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(game.storeFile().c_str(), &db), SQLITE_OK);
  const std::string set =
      "INSERT OR REPLACE INTO prefs(key, value) VALUES('settings.analyticsUrl', '" + service.Url() + "')";
  EXPECT_EQ(sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);

  const RunResult sending = game.Run(Args(game, ""));
  ASSERT_TRUE(sending.exited && sending.status == 0) << sending.err;
  const std::vector<std::string> all = LocalLog(game);
  const std::vector<std::string> secondRun(all.begin() + static_cast<std::ptrdiff_t>(localOnly), all.end());
  EXPECT_EQ(Described(service.WaitForEvents(secondRun.size())), secondRun);
  EXPECT_EQ(service.ContentTypes().front(), "application/json");
}

TEST(E2eAnalyticsService, AnAddressThatIsNotHttpIsRefusedWithoutEchoingIt) {
  Installation game;
  const RunResult run = game.Run(
      {"--headless", "--data-dir", game.dataDir().string(), "--analytics-url", "ftp://player:s3cret@example.org/"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("--analytics-url"), std::string::npos);
  EXPECT_EQ(run.err.find("s3cret"), std::string::npos);
}

}  // namespace
}  // namespace e2e
