// The analytics SDK sending to a real HTTP server on 127.0.0.1, with the waits of the service
// shortened so the retries happen within a test.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "platform/analytics/AnalyticsPost.h"
#include "platform/analytics/AnalyticsQueue.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "platform/system/DebugLog.h"
#include "platform/system/SystemClock.h"
#include "platform/trace/Trace.h"
#include "support/AnalyticsCollector.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing_support::TempFolder;

// A port nothing listens on: a server's, once it has gone.
std::string DeadUrl() {
  AnalyticsCollector gone;
  return gone.Url();
}

class AnalyticsServiceTest : public ::testing::Test {
 protected:
  AnalyticsServiceTest() { clock.SetTo(1'800'000'000.5); }

  AnalyticsServiceSettings Settings(const std::string& url) const {
    AnalyticsServiceSettings settings;
    settings.url = url;
    settings.gather = 50ms;
    settings.firstRetry = 20ms;
    settings.longestRetry = 80ms;
    settings.exitFlush = 500ms;
    settings.limits.connectTimeout = 500ms;
    settings.limits.totalTimeout = 1000ms;
    return settings;
  }

  // One run of the game: an SDK sending to `settings.url`, with the data folder kept across runs.
  std::unique_ptr<AnalyticsSdk> Run(const AnalyticsServiceSettings& settings) {
    auto sdk = std::make_unique<AnalyticsSdk>(folder.Path(), clock, *trace, log);
    sdk->Initialize();
    sdk->ConnectService(AnalyticsService::Open(folder.Path(), settings, clock.NowUtcSeconds(), log));
    return sdk;
  }

  static void Send(AnalyticsSdk& sdk, int first, int last) {
    for (int level = first; level <= last; ++level)
      sdk.AddProgressionEvent(ProgressionStatus::Start, "Mode0", "GameplayStartWithLevel" + std::to_string(level));
  }

  std::size_t Queued() {
    std::string error;
    auto queue = AnalyticsQueue::Open(folder.Path() / AnalyticsService::kQueueFileName, error);
    return queue ? queue->Count() : 9999;
  }

  std::vector<std::string> Logged(const std::string& level) const {
    std::vector<std::string> lines;
    for (const auto& line : trace->Events("log"))
      if (line["level"] == level) lines.push_back(line["text"].get<std::string>());
    return lines;
  }

  static std::vector<std::string> Levels(const std::vector<AnalyticsCollector::Json>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) names.push_back(event.value("p2", ""));
    return names;
  }
  static std::vector<std::string> Names(int first, int last) {
    std::vector<std::string> names;
    for (int level = first; level <= last; ++level) names.push_back("GameplayStartWithLevel" + std::to_string(level));
    return names;
  }

  SystemClock clock;
  TempFolder folder;
  std::unique_ptr<Trace> trace = Trace::InMemory();
  DebugLog log{*trace, false};
};

TEST_F(AnalyticsServiceTest, ABurstArrivesAsOneBatchInOrderWithSessionAndGameTime) {
  AnalyticsCollector service;
  auto sdk = Run(Settings(service.Url()));
  Send(*sdk, 1, 12);
  const auto events = service.WaitForEvents(12);

  EXPECT_EQ(Levels(events), Names(1, 12));
  EXPECT_EQ(service.AcceptedBatchSizes(), std::vector<std::size_t>{12});
  EXPECT_EQ(service.ContentTypes().front(), "application/json");
  const std::string session = sdk->service()->sessionId();
  EXPECT_EQ(session.size(), 32u);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["session"], session);
    EXPECT_EQ(events[i]["seq"], i + 1);
    EXPECT_EQ(events[i]["id"], session + "-" + std::to_string(i + 1));
    // The game's clock (set in 2027 here), not the machine's.
    EXPECT_TRUE(events[i]["utc"].get<std::string>().starts_with("2027-01-15T08:00:0")) << events[i]["utc"];
    EXPECT_EQ(events[i]["status"], "start");
    EXPECT_EQ(events[i]["p1"], "Mode0");
  }
  sdk.reset();
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(AnalyticsServiceTest, EventsQueuedWhileTheServiceIsDownArriveOnceOnTheNextRun) {
  auto offline = Run(Settings(DeadUrl()));
  Send(*offline, 1, 5);
  offline.reset();  // the game ends with the service unreachable
  EXPECT_EQ(Queued(), 5u);
  EXPECT_FALSE(Logged("warning").empty());

  AnalyticsCollector service;
  auto online = Run(Settings(service.Url()));
  Send(*online, 6, 7);
  EXPECT_EQ(Levels(service.WaitForEvents(7)), Names(1, 7));
  online.reset();
  EXPECT_EQ(Levels(service.Events()), Names(1, 7));  // and nothing more came
  EXPECT_EQ(Queued(), 0u);
}

TEST_F(AnalyticsServiceTest, AFailingAnswerIsRetriedUntilTheServiceTakesTheBatch) {
  for (const int failure : {500, 503, 429, 404, 301}) {
    SCOPED_TRACE(failure);
    AnalyticsCollector service([failure](int request) { return request <= 2 ? failure : 200; });
    auto sdk = Run(Settings(service.Url()));
    Send(*sdk, 1, 3);
    EXPECT_EQ(Levels(service.WaitForEvents(3)), Names(1, 3));
    sdk.reset();
    EXPECT_EQ(service.Requests(), 3);
    EXPECT_EQ(service.AcceptedBatchSizes(), std::vector<std::size_t>{3});
  }
}

// Rows that hold back every batch behind them: one that is not JSON (damaged, or another
// program's) is dropped before sending; one the service refuses (400) is found by halving the
// batch and dropped alone. Every other event arrives, in order, once.
TEST_F(AnalyticsServiceTest, OneBadEventNeverHoldsBackTheOthers) {
  {
    std::string error;
    auto queue = AnalyticsQueue::Open(folder.Path() / AnalyticsService::kQueueFileName, error);
    ASSERT_TRUE(queue) << error;
    ASSERT_TRUE(queue->Push("not json {", clock.NowUtcSeconds(), error));
  }
  AnalyticsCollector service;
  service.RefuseEventsWhere(
      [](const AnalyticsCollector::Json& event) { return event.value("p2", "") == "GameplayStartWithLevel3"; });
  auto sdk = Run(Settings(service.Url()));
  Send(*sdk, 1, 6);
  const auto expected =
      std::vector<std::string>{"GameplayStartWithLevel1", "GameplayStartWithLevel2", "GameplayStartWithLevel4",
                               "GameplayStartWithLevel5", "GameplayStartWithLevel6"};
  EXPECT_EQ(Levels(service.WaitForEvents(5)), expected);
  sdk.reset();
  EXPECT_EQ(Levels(service.Events()), expected);
  EXPECT_EQ(Queued(), 0u);
  int dropped = 0;
  for (const std::string& line : Logged("warning"))
    dropped += line.find("not JSON") != std::string::npos || line.find("refuses one event") != std::string::npos;
  EXPECT_EQ(dropped, 2);
}

// A service that answers 200 and then never finishes its body has taken the batch: it is not
// sent again when the transfer times out.
TEST_F(AnalyticsServiceTest, AnAcceptedBatchWhoseAnswerNeverEndsIsNotSentAgain) {
  std::atomic<int> requests{0};
  std::atomic<bool> done{false};
  LocalHttpServer server([&](httplib::Server& s) {
    s.Post("/events", [&](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.status = 200;
      response.set_chunked_content_provider("application/json", [&](std::size_t, httplib::DataSink&) {
        std::this_thread::sleep_for(20ms);
        return !done.load();
      });
    });
  });
  ASSERT_TRUE(server.ok());
  auto sdk = Run(Settings(server.Url("/events")));
  Send(*sdk, 1, 1);
  while (Queued() != 0 && requests < 3) std::this_thread::sleep_for(20ms);
  std::this_thread::sleep_for(300ms);  // a resend would come within the retry delays
  sdk.reset();
  done = true;
  EXPECT_EQ(requests.load(), 1);
  EXPECT_EQ(Queued(), 0u);
}

// A queue file holding another program's table named `events` is not the queue: it is kept
// aside and a fresh queue takes the events, rather than every insert failing.
TEST_F(AnalyticsServiceTest, AForeignEventsTableIsSetAsideAndEventsStillQueue) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.Path() / AnalyticsService::kQueueFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE events(name TEXT, at INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  AnalyticsCollector service;
  auto sdk = Run(Settings(service.Url()));
  ASSERT_NE(sdk->service(), nullptr);
  Send(*sdk, 1, 2);
  EXPECT_EQ(Levels(service.WaitForEvents(2)), Names(1, 2));
  EXPECT_TRUE(fs::exists(folder.Path() / (std::string(AnalyticsService::kQueueFileName) + ".damaged")));
}

// Another program holding the queue's write lock: the events are not refused (nor waited for on
// the main thread); they wait in memory and arrive, in order, once the lock is free.
TEST_F(AnalyticsServiceTest, EventsMadeWhileTheQueueIsLockedArriveOnceItIsFree) {
  AnalyticsCollector service;
  auto sdk = Run(Settings(service.Url()));
  ASSERT_NE(sdk->service(), nullptr);
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / AnalyticsService::kQueueFileName).c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Send(*sdk, 1, 3);
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(Levels(service.WaitForEvents(3)), Names(1, 3));
  sdk.reset();
  EXPECT_EQ(Levels(service.Events()), Names(1, 3));
  for (const std::string& line : Logged("warning")) EXPECT_EQ(line.find("cannot queue"), std::string::npos) << line;
}

// The game's own waits, written out: the first retry after 2 s, doubling, never more than
// 5 minutes apart; each a fifth either way at random.
TEST(AnalyticsRetryTest, TheFirstRetryWaitsTwoSecondsAndTheLongestFiveMinutes) {
  const AnalyticsServiceSettings game;
  struct Case {
    int failures;
    std::int64_t ms;  // before the random fifth
  };
  for (const Case& c : {Case{1, 2000}, Case{2, 4000}, Case{8, 256000}, Case{9, 300000}, Case{1000, 300000}}) {
    for (int draw = 0; draw < 20; ++draw) {
      const std::int64_t delay = RetryDelay(game, c.failures).count();
      EXPECT_TRUE(delay >= c.ms * 8 / 10 && delay <= c.ms * 12 / 10) << c.failures << " failures: " << delay << " ms";
    }
  }
}

TEST_F(AnalyticsServiceTest, AHungServiceTimesOutAndTheGameStillLeavesInItsTime) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  AnalyticsCollector service([&](int) {
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
    return 200;
  });
  AnalyticsServiceSettings settings = Settings(service.Url());
  settings.limits.totalTimeout = 150ms;
  auto sdk = Run(settings);
  Send(*sdk, 1, 2);
  ASSERT_TRUE(service.WaitForRequests(2));  // the first timed out, and it tried again
  sdk.reset();                              // with a request hanging: bounded by the exit time
  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  EXPECT_EQ(Queued(), 2u);
  bool timedOut = false;
  for (const std::string& line : Logged("warning")) timedOut |= line.find("imed out") != std::string::npos;
  EXPECT_TRUE(timedOut);
}

TEST_F(AnalyticsServiceTest, AQueueOverItsCapOrAgeDropsTheOldestWithAWarning) {
  AnalyticsServiceSettings settings = Settings(DeadUrl());
  settings.maxQueued = 4;
  auto offline = Run(settings);
  Send(*offline, 1, 7);
  offline.reset();
  EXPECT_EQ(Queued(), 4u);
  EXPECT_NE(Logged("warning").front().find("at most 4 events"), std::string::npos);

  // A day later, with events kept for an hour: those left go too.
  clock.Shift(86400);
  settings.maxAgeSeconds = 3600;
  auto later = Run(settings);
  EXPECT_EQ(Queued(), 0u);
  bool aged = false;
  for (const std::string& line : Logged("warning"))
    aged |= line.find("dropped 4 queued events older than 3600 s") != std::string::npos;
  EXPECT_TRUE(aged);
}

TEST_F(AnalyticsServiceTest, CredentialsInTheAddressAreSentButNeverLogged) {
  AnalyticsCollector service;
  std::string url = service.Url();
  url.insert(url.find("//") + 2, "player:s3cret@");
  auto sdk = Run(Settings(url));
  Send(*sdk, 1, 1);
  service.WaitForEvents(1);
  sdk.reset();
  EXPECT_EQ(service.Authorizations().front(), "Basic cGxheWVyOnMzY3JldA==");

  auto failing = Run(Settings("http://player:s3cret@127.0.0.1:1/events?token=abc"));
  Send(*failing, 2, 2);
  failing.reset();
  ASSERT_FALSE(trace->Events("log").empty());
  for (const auto& line : trace->Events("log")) {
    const std::string text = line["text"];
    EXPECT_EQ(text.find("s3cret"), std::string::npos) << text;
    EXPECT_EQ(text.find("token"), std::string::npos) << text;
  }
}

TEST_F(AnalyticsServiceTest, ADamagedQueueIsSetAsideAndAPipeInItsPlaceIsRefused) {
  const fs::path file = folder.Path() / AnalyticsService::kQueueFileName;
  std::ofstream(file) << "this is not a database, and far too long to be an empty one: " << std::string(600, 'x');
  AnalyticsCollector service;
  auto sdk = Run(Settings(service.Url()));
  ASSERT_NE(sdk->service(), nullptr);
  Send(*sdk, 1, 2);
  EXPECT_EQ(Levels(service.WaitForEvents(2)), Names(1, 2));
  EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
  sdk.reset();

  fs::remove(file);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  auto refused = Run(Settings(service.Url()));  // would block on its first read if it opened the pipe
  EXPECT_EQ(refused->service(), nullptr);
  Send(*refused, 3, 3);  // still written to the local log
  EXPECT_NE(Logged("warning").back().find("not a regular file"), std::string::npos);
}

TEST(AnalyticsAddressTest, OnlyHttpAndHttpsAddressesAreServices) {
  struct Case {
    const char* url;
    bool service;
    const char* shown;
  };
  for (const Case& c : {Case{"http://127.0.0.1:8080/e", true, "http://127.0.0.1:8080/e"},
                        Case{"https://a:b@example.org/e?k=1#f", true, "https://***@example.org/e"},
                        Case{"https://a@example.org/", true, "https://***@example.org/"},
                        Case{"file:///etc/passwd", false, "file:///etc/passwd"},
                        Case{"ftp://example.org/", false, "ftp://example.org/"},
                        Case{"not a url", false, "(an address that cannot be read)"}}) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(IsServiceUrl(c.url), c.service);
    EXPECT_EQ(RedactedUrl(c.url), c.shown);
  }
}

TEST(AnalyticsTimeTest, GameTimeIsWrittenInUtcWithMilliseconds) {
  EXPECT_EQ(Iso8601Utc(0), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(Iso8601Utc(1'800'000'000.25), "2027-01-15T08:00:00.250Z");
  EXPECT_EQ(Iso8601Utc(1'800'000'000.9996), "2027-01-15T08:00:00.999Z");
}

}  // namespace
}  // namespace engine
