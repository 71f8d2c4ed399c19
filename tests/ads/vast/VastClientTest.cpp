// The VAST client's loads, error pings and trackers against a real ad server, with the tracking
// queue in a real SQLite file that outlives the client.

#include "platform/ads/vast/VastClient.h"

#include <gtest/gtest.h>

#include <future>

#include "ads/vast/VastDocs.h"
#include "ads/vast/VastTestServer.h"
#include "platform/ads/media/MediaCache.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using namespace vast_test;
using namespace std::chrono_literals;

// Each test gets its own server and temporary folder. Every client a test makes shares the
// folder's cache directory, so a second client finds what the first one left on disk. The clients
// are locals of the test body, so they are gone before the fixture takes the server and the folder
// down.
class VastClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()); }

  // The retry waits are cut to 20 ms at first and 100 ms at most, so a ping that is refused comes
  // round again well within a test's waiting time. Each call names the same cache folder, which
  // the restart test depends on.
  std::unique_ptr<VastClient> MakeClient() const {
    VastClientConfig config;
    config.cacheFolder = folder.Path() / "cache";
    config.tracking.firstRetry = 20ms;
    config.tracking.longestRetry = 100ms;
    config.tracking.exitFlush = 200ms;
    return std::make_unique<VastClient>(config);
  }
  // Turns the callback into a blocking call: the callback fulfils a promise and this thread waits
  // on its future, so it does not matter which thread answers. A promise takes one value, so a
  // second answer to the same load would throw std::future_error.
  VastResult Load(VastClient& client, const std::string& path) const {
    std::promise<VastResult> answer;
    client.Load({server.Url(path), "interstitial", "test/unit"}, [&](const VastResult& r) { answer.set_value(r); });
    auto future = answer.get_future();
    EXPECT_EQ(future.wait_for(10s), std::future_status::ready);
    return future.get();
  }
  // Tracker paths of ad `name` that reached the server with 2xx, in order, without queries.
  std::vector<std::string> Fired(const std::string& name, std::size_t from = 0) const {
    std::vector<std::string> paths;
    const std::vector<std::string> all = server.RequestsTo("/t/" + name + "/");
    // The index runs over requests to this ad's own tracker paths, so a caller must take its
    // starting count from the same prefix. An address without a query is kept whole, as find then
    // gives npos and substr accepts that as a length.
    for (std::size_t i = from; i < all.size(); ++i) paths.push_back(all[i].substr(0, all[i].find('?')));
    return paths;
  }
  std::string Base() const { return server.Url(""); }

  VastTestServer server;
  testing_support::TempFolder folder;
};

TEST_F(VastClientTest, AFailedLoadCallsEveryErrorAddressWithItsCodeOnce) {
  const std::string b = Base();
  // The chain is w0, then w1, then a document that stops inside its InLine element. Both wrappers
  // were read before the failure, so both are owed code 100, outermost first. The broken document
  // gives no address of its own.
  server.Serve("/w0", Wrapper(b, "w0", b + "/w1", "3.0"));
  server.Serve("/w1", Wrapper(b, "w1", b + "/broken", "4.1"));
  server.Serve("/broken", "<VAST version=\"4.1\"><Ad id=\"x\"><InLine>");
  // This answer is well-formed but holds no ad. Its Error element sits directly under the root,
  // and that is the address that hears 303.
  server.Serve("/empty", NoAd(b, "root", "2.0"));
  const auto client = MakeClient();

  const VastResult broken = Load(*client, "/w0");
  EXPECT_EQ(broken.error, vast_error::kXmlParse);
  EXPECT_FALSE(broken.ad);
  const VastResult empty = Load(*client, "/empty");
  EXPECT_TRUE(empty.noFill);
  // Pings go out apart from the load's answer, so the test waits for three of them before it
  // compares the whole list.
  ASSERT_TRUE(server.WaitFor("/e/", 3));
  EXPECT_EQ(server.RequestsTo("/e/"),
            (std::vector<std::string>{"/e/w0?code=100", "/e/w1?code=100", "/e/root?code=303"}));
  // Two loads fetched four documents (w0, w1, broken and empty), so this counts calls to Load and
  // not the HTTP requests behind them.
  EXPECT_EQ(client->requests(), 2);
}

TEST_F(VastClientTest, ATrackerFiresEachEventOnceInOrderWithItsMacrosFilled) {
  // The wrapper is 2.0 and the inline ad 4.2. The tracker has to fire for both, although the newer
  // one names its close event closeLinear.
  server.Serve("/w0", Wrapper(Base(), "w0", Base() + "/in", "2.0"));
  server.Serve("/in", Inline(Base(), "in", "4.2"));
  const auto client = MakeClient();
  const VastResult loaded = Load(*client, "/w0");
  ASSERT_EQ(loaded.error, vast_error::kNone) << loaded.reason;

  bool completed = false;
  int ended = 0;
  // The end callback is told whether the ad completed. The counter shows that the second Ended()
  // below does not call it again.
  const auto tracker = client->Track(loaded.ad, {[&](bool c) {
                                       completed = c;
                                       ++ended;
                                     }});
  tracker->Fire(AdEvent::Impression);
  tracker->Fire(AdEvent::CreativeView);
  tracker->Fire(AdEvent::Start);
  tracker->Fire(AdEvent::Impression);  // a second report of a once-only event sends nothing
  tracker->Playhead(2.5);              // passes the 2 s progress offset
  tracker->Fire(AdEvent::FirstQuartile);
  tracker->Fire(AdEvent::Pause);
  tracker->Fire(AdEvent::Resume);
  tracker->Fire(AdEvent::Click);
  tracker->Playhead(3);  // the progress offset stays fired
  tracker->Fire(AdEvent::Midpoint);
  tracker->Fire(AdEvent::ThirdQuartile);
  tracker->Fire(AdEvent::Complete);
  tracker->Fire(AdEvent::Close);
  tracker->Ended();
  tracker->Fire(AdEvent::Skip);  // after the end nothing fires
  tracker->Ended();
  EXPECT_TRUE(completed);
  EXPECT_EQ(ended, 1);

  // The wrapper has trackers for impression, start, click and complete, so those four events make
  // two requests each, the wrapper's first. The other eight belong to the inline ad alone, which
  // gives 4 x 2 + 8 = 16 requests.
  const std::vector<std::string> expected = {
      "/t/w0/impression",    "/t/in/impression", "/t/in/creativeView", "/t/w0/start", "/t/in/start", "/t/in/progress2s",
      "/t/in/firstQuartile", "/t/in/pause",      "/t/in/resume",       "/t/w0/click", "/t/in/click", "/t/in/midpoint",
      "/t/in/thirdQuartile", "/t/w0/complete",   "/t/in/complete",     "/t/in/close"};
  ASSERT_TRUE(server.WaitFor("/t/", expected.size()));
  std::vector<std::string> fired;
  for (const std::string& r : server.RequestsTo("/t/")) fired.push_back(r.substr(0, r.find('?')));
  EXPECT_EQ(fired, expected);
  // The inline ad's impression address carries macros. No opening bracket may be left in the
  // request, and the timestamp is checked just by the first two digits of its year, as the rest
  // depends on the clock.
  const std::vector<std::string> impression = server.RequestsTo("/t/in/impression");
  ASSERT_EQ(impression.size(), 1u);
  EXPECT_NE(impression[0].find("lat=1"), std::string::npos) << "not personalised: tracking is limited";
  EXPECT_EQ(impression[0].find('['), std::string::npos) << impression[0];
  EXPECT_NE(impression[0].find("ts=20"), std::string::npos) << impression[0];
}

TEST_F(VastClientTest, MediaTooSlowToArriveFailsTheLoadAndCallsErrorWith402) {
  const std::string b = Base();
  server.Serve("/in", Inline(b, "in", "3.0", MediaFile(b + "/m/slow.mp4")));
  // The server holds this file back for 1.5 s while the limit below is 1 s, so the fetch runs out
  // of time. It is the ad's one media file, so there is no alternative to fall back on.
  server.Serve("/m/slow.mp4", Served{std::string(4096, 'x'), 200, "video/mp4", 1500ms});
  const auto client = MakeClient();
  MediaFetchLimits impatient;
  impatient.totalSeconds = 1;
  // The preparer has to be set before Load, because it is what applies the one-second limit to the
  // media. The tracker test sets none, and its load succeeds although it serves no media file.
  client->SetMediaPreparer(std::make_unique<MediaCache>(folder.Path() / "media", impatient));
  const VastResult slow = Load(*client, "/in");
  EXPECT_EQ(slow.error, vast_error::kMediaTimeout) << slow.reason;
  ASSERT_TRUE(server.WaitFor("/e/in", 1));
  EXPECT_EQ(server.RequestsTo("/e/in"), std::vector<std::string>{"/e/in?code=402"});
}

TEST_F(VastClientTest, PersonalisedAdsLiftTheTrackingLimitInTagsAndTrackers) {
  server.Serve("/in", Inline(Base(), "in", "4.0"));
  const auto client = MakeClient();
  client->SetPersonalised(true);
  VastResult loaded;
  std::promise<VastResult> answer;
  // The tag address itself holds macros, so the setting has to be made before the load for the
  // request to carry it.
  client->Load({server.Url("/in?lat=[LIMITADTRACKING]&gdpr=[GDPRCONSENT]"), "interstitial", "test/unit"},
               [&](const VastResult& r) { answer.set_value(r); });
  loaded = answer.get_future().get();
  ASSERT_TRUE(loaded.ad) << loaded.reason;
  // The tag writes lat before gdpr, but the log gives gdpr first. The expected text follows the
  // order of the log, not that of the tag.
  EXPECT_EQ(server.RequestsTo("/in"), std::vector<std::string>{"/in?gdpr=1&lat=0"});
  // The tracker is a temporary that is gone at the end of this statement, yet its ping must still
  // arrive. The queue that sends it belongs to the client.
  client->Track(loaded.ad, {})->Fire(AdEvent::Impression);
  ASSERT_TRUE(server.WaitFor("/t/in/impression", 1));
  EXPECT_NE(server.RequestsTo("/t/in/impression")[0].find("lat=0"), std::string::npos);
}

TEST_F(VastClientTest, PingsTheServerRefusedWhileDownReachItAfterARestartOnceAndInOrder) {
  server.Serve("/in", Inline(Base(), "in", "3.0"));
  // Just the addresses without a served page get the 503, so the tag still loads while each
  // tracker ping is refused.
  server.AnswerOthers(503);
  {
    const auto client = MakeClient();
    const VastResult loaded = Load(*client, "/in");
    ASSERT_EQ(loaded.error, vast_error::kNone) << loaded.reason;
    const auto tracker = client->Track(loaded.ad, {});
    for (const AdEvent e : {AdEvent::Impression, AdEvent::Start, AdEvent::FirstQuartile, AdEvent::Midpoint})
      tracker->Fire(e);
    ASSERT_TRUE(server.WaitFor("/t/in/impression", 2)) << "the first ping is tried again and again";
    EXPECT_TRUE(server.RequestsTo("/t/in/start").empty()) << "nothing overtakes a ping still owed";
    // A refused ping stays in the queue, so all four are still owed after the first has been tried
    // at least twice.
    EXPECT_EQ(client->tracking().Pending(), 4u);
  }  // the game ends with the pings still queued

  server.AnswerOthers(204);
  // Counted after the first client is gone, so refused attempts made up to its end are left out of
  // the comparison below.
  const std::size_t before = server.RequestsTo("/t/in/").size();
  // Nothing is loaded or tracked with this client. Opening the same cache folder is enough for it
  // to send what is still owed.
  const auto next = MakeClient();
  ASSERT_TRUE(server.WaitFor("/t/in/", before + 4));
  std::this_thread::sleep_for(100ms);  // time for anything sent twice to show
  EXPECT_EQ(Fired("in", before),
            (std::vector<std::string>{"/t/in/impression", "/t/in/start", "/t/in/firstQuartile", "/t/in/midpoint"}));
  EXPECT_EQ(next->tracking().Pending(), 0u);
}

}  // namespace
}  // namespace engine
