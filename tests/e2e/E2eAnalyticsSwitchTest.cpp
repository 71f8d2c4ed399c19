// The settings' Analytics switch decides what leaves the machine: off (the default, or turned off)
// nothing is sent even with an address set up, and events left waiting from a run that had it on
// are deleted; on, the events go to the address set up.

#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/GameProcess.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/AnalyticsService.h"
#include "support/AnalyticsCollector.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

RunResult PlayLevel0(const Installation& game, const std::vector<std::string>& sets) {
  std::vector<std::string> args{"--headless", "--data-dir", game.dataDir().string(), "--seed", "1", "--autoplay", "0"};
  for (const std::string& set : sets) args.insert(args.end(), {"--set", set});
  return game.Run(args);
}

fs::path QueueFile(const Installation& game) { return game.dataDir() / engine::AnalyticsService::kQueueFileName; }

TEST(E2eAnalyticsSwitch, OffSendsNothingOnSendsToTheAddressSetUp) {
  AnalyticsCollector service;
  ASSERT_TRUE(service.ok());
  {
    SCOPED_TRACE("off, with an address set up");
    Installation game;
    const RunResult run = PlayLevel0(game, {"settings.analyticsUrl=" + service.Url(), "settings.analytics=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(service.Requests(), 0);
    EXPECT_FALSE(fs::exists(QueueFile(game)));
    EXPECT_TRUE(fs::exists(game.dataDir() / "analytics.jsonl")) << "the local log is kept either way";
  }
  {
    SCOPED_TRACE("on");
    Installation game;
    const RunResult run = PlayLevel0(game, {"settings.analyticsUrl=" + service.Url(), "settings.analytics=1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(service.WaitForEvents(1).empty());
  }
}

TEST(E2eAnalyticsSwitch, TurnedOffTheEventsStillWaitingAreDeletedUnsent) {
  AnalyticsCollector service([](int) { return 503; });  // the service is down: events wait
  ASSERT_TRUE(service.ok());
  Installation game;
  ASSERT_EQ(PlayLevel0(game, {"settings.analyticsUrl=" + service.Url(), "settings.analytics=1"}).status, 0);
  ASSERT_TRUE(fs::exists(QueueFile(game)));
  const int requests = service.Requests();

  ASSERT_EQ(PlayLevel0(game, {"settings.analytics=0"}).status, 0);
  EXPECT_FALSE(fs::exists(QueueFile(game))) << "the waiting events are gone";
  EXPECT_EQ(service.Requests(), requests) << "and nothing more was sent";
}

}  // namespace
}  // namespace e2e
