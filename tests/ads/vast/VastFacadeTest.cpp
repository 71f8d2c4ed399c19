// The networks' SDK facades served by a real ad server: loads fill or fail with the VAST error
// code, so the mediation's waterfall goes on, and the tags come from the player's ad-tags.json.

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include <nlohmann/json.hpp>

#include "ads/vast/VastDocs.h"
#include "ads/vast/VastTestServer.h"
#include "platform/ads/placement/PlacementAdNetwork.h"
#include "platform/ads/unit/AppOpenAd.h"
#include "platform/ads/unit/BannerView.h"
#include "platform/ads/unit/InterstitialAd.h"
#include "platform/ads/unit/RewardedAd.h"
#include "platform/ads/vast/VastClient.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/trace/Trace.h"
#include "platform/ui/Button.h"
#include "support/OwnCreativeAds.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace engine {
namespace {

using namespace vast_test;

// The fixture runs an engine with its services against the test server. SetUp serves the documents
// and the media, writes the tags file, and then builds the engine and the services. Tests start
// loads through sdk() and step frames with Until until the answers are in.
class VastFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server or an engine.
    ASSERT_TRUE(server.ok());
    const std::string b = server.Url("");
    // The filled tag leads through a wrapper to the inline ad, so a fill also shows that a chain
    // is followed.
    server.Serve("/int", Wrapper(b, "w", b + "/in", "3.0"));
    server.Serve("/in", Inline(b, "in", "4.0"));
    server.Serve("/none", NoAd(b, "none"));
    server.Serve("/broken", "<VAST version=\"4.2\"><Ad>");
    // Our own creatives, as an ad server's CDN would hand them out.
    const std::filesystem::path creatives = HIDEAWAY_CREATIVE_DIR;
    // The loads here fetch their media, so both files offered by the inline ad are real ones. The
    // ad at /gone differs in that its single file answers 404, which has to fail the load with
    // 401.
    server.Serve("/m/in.mp4", Served{testing_support::FileBytes(creatives / "title-720p.mp4"), 200, "video/mp4"});
    server.Serve("/m/in.webm", Served{testing_support::FileBytes(creatives / "title-360p.webm"), 200, "video/webm"});
    // An ad whose only media file is gone.
    server.Serve("/gone", Inline(b, "gone", "3.0", MediaFile(b + "/m/gone.mp4")));
    server.Serve("/m/gone.mp4", Served{"", 404});
    // A banner still that leads somewhere when clicked.
    server.Serve(
        "/banner",
        "<VAST version=\"4.2\"><Ad id=\"banner\"><InLine><AdSystem>Hideaway test</AdSystem><AdTitle>b</AdTitle>"
        "<Impression>" +
            b +
            "/t/banner/impression</Impression><Creatives><Creative><CompanionAds>"
            "<Companion width=\"320\" height=\"50\"><StaticResource creativeType=\"image/png\">" +
            b + "/m/banner.png</StaticResource><CompanionClickThrough>" + b +
            "/landing/banner</CompanionClickThrough><CompanionClickTracking>" + b +
            "/t/banner/click</CompanionClickTracking></Companion></CompanionAds></Creative></Creatives>"
            "</InLine></Ad></VAST>");
    server.Serve("/m/banner.png",
                 Served{testing_support::FileBytes(creatives / "banner-320x50.png"), 200, "image/png"});

    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the engine and the services are made. The nested braces become JSON
    // objects because each inner list is a pair that starts with a string.
    std::ofstream(folder.Path() / "ad-tags.json") << nlohmann::json{
        {"units",
         {{"unit/filled", b + "/int"},
          {"unit/empty", b + "/none"},
          {"unit/broken", b + "/broken"},
          {"unit/gone", b + "/gone"},
          {"unit/banner", b + "/banner"},
          {"Interstitial_Android", b + "/int"},
          {"Rewarded_Android", b + "/none"}}}}.dump();
    engine_ = std::make_unique<Engine>(testing_engine::TestConfig(folder.Path()), *trace_);
    // The settings are copied into a local so that the launcher can be replaced before the
    // services are built from them.
    ServicesConfig services = ServicesFor(testing_engine::TestConfig(folder.Path()));
    // The browser: a launcher that writes down the address it was given.
    services.urlLauncher = (folder.Path() / "browser.sh").string();
    // The script adds its first argument and a line break to the file of opened addresses, so each
    // opened address leaves one line. The path stands in single quotes and must not contain one
    // itself.
    std::ofstream(services.urlLauncher) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
    // A newly written file has no execute permission, and without it the script could not be
    // started as a program.
    std::filesystem::permissions(services.urlLauncher, std::filesystem::perms::owner_all);
    services_ = std::make_unique<Services>(*engine_, services);
  }

  // Steps frames until `done` holds (at most 10 s of real time).
  bool Until(const std::function<bool()>& done) {
    // The condition is checked before the clock, so one that already holds returns true without a
    // frame. The steady clock does not follow changes to the system time. The short sleep leaves
    // time for the server and the downloads, which do not wait for frames.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine_->Frame(testing_engine::kFrameSeconds);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  AdSimulator& sdk() { return engine_->services().ads; }

  VastTestServer server;
  testing_support::TempFolder folder;
  // This initialiser reads the folder's path, so the member has to stay declared after the folder.
  std::filesystem::path opened = folder.Path() / "opened.txt";  // what the browser was asked to open
  // The engine is given a reference to the trace, and the services one to the engine. Members are
  // destroyed in reverse order, so this order ends the services first, then the engine, then the
  // trace.
  std::unique_ptr<Trace> trace_ = Trace::InMemory();
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Services> services_;
};

TEST_F(VastFacadeTest, UnitLoadsFillFromTheServerOrFailWithTheVastCode) {
  struct Case {
    const char* unit;
    int code;  // 0: fills
  };
  // The tags lead in turn to a playable ad, an answer without an ad, XML that breaks off, and an
  // ad whose media file is missing. The last three must each fail with their own code.
  for (const Case c : {Case{"unit/filled", 0}, Case{"unit/empty", vast_error::kNoAdAfterWrapper},
                       Case{"unit/broken", vast_error::kXmlParse}, Case{"unit/gone", vast_error::kMediaNotFound}}) {
    SCOPED_TRACE(c.unit);
    InterstitialAd ad(sdk(), c.unit);
    // The counters are atomic because the callbacks may come from another thread. The code starts
    // at -1, so a callback that did not run cannot be mistaken for code 0.
    std::atomic<int> loaded{0}, failed{0}, code{-1};
    ad.OnAdLoaded([&] { ++loaded; });
    ad.OnAdFailedToLoad([&](const AdError& e) {
      // The code is stored before the counter goes up. The wait below ends on the counter, so the
      // code is already in place when it is compared.
      code = e.code;
      ++failed;
    });
    ad.LoadAd({});
    ASSERT_TRUE(Until([&] { return loaded + failed > 0; }));
    // Until returns at the first answer of either kind, and this then checks that it was the right
    // kind.
    EXPECT_EQ(loaded, c.code == 0 ? 1 : 0);
    EXPECT_EQ(ad.IsLoaded(), c.code == 0);
    if (c.code != 0) {
      EXPECT_EQ(code, c.code);
    }
  }
  EXPECT_TRUE(server.WaitFor("/e/none", 1)) << "the no-ad answer's Error address hears 303";
  // The whole list is compared, so a second ping or a wrong code would fail here. The code 303
  // stands in the document's own Error address in place of the macro.
  EXPECT_EQ(server.RequestsTo("/e/none"), std::vector<std::string>{"/e/none?code=303"});
  EXPECT_TRUE(server.WaitFor("/e/gone", 1));
  EXPECT_EQ(server.RequestsTo("/e/gone"), std::vector<std::string>{"/e/gone?code=401"});
  EXPECT_TRUE(server.RequestsTo("/t/in/impression").empty()) << "nothing is counted before the ad is seen";
  // Log lines may reach the trace only after some more frames, so the test steps on until there is
  // at least one and then looks for the unit's name in them.
  ASSERT_TRUE(Until([&] { return !trace_->Events("log").empty(); }));
  bool namedTheFill = false;
  for (const auto& line : trace_->Events("log"))
    namedTheFill |= line["text"].get<std::string>().find("unit/filled") != std::string::npos;
  EXPECT_TRUE(namedTheFill) << "the log says which tag filled";
}

TEST_F(VastFacadeTest, AppOpenAndPlacementLoadsGoThroughTheirTags) {
  std::atomic<bool> appOpenAnswered{false};
  std::shared_ptr<AppOpenAd> appOpen;
  std::optional<AdError> appOpenError;
  // The bundled tag serves the app-open unit: a still of the title card.
  AppOpenAd::Load(sdk(), "hideaway/appopen", ScreenOrientation::LandscapeLeft, {},
                  [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error) {
                    // The ad and the error are stored before the flag is set. The test thread
                    // reads them after it has seen the flag, so the order of these lines must
                    // stay.
                    appOpen = std::move(ad);
                    appOpenError = error;
                    appOpenAnswered = true;
                  });

  // Notes each placement result as one line of text. The callbacks may come from another thread,
  // so the list is guarded by the mutex, and count() takes it too, since the test polls while
  // results are still arriving.
  struct Listener : PlacementInitializationListener, PlacementLoadListener {
    std::atomic<bool> initialised{false};
    std::mutex mutex;
    std::vector<std::string> results;
    void OnInitializationComplete() override { initialised = true; }
    void OnInitializationFailed(const std::string&, const std::string&) override {}
    void OnPlacementLoaded(const std::string& id) override {
      std::lock_guard lock(mutex);
      results.push_back(id + " loaded");
    }
    void OnPlacementFailedToLoad(const std::string& id, const std::string& error, const std::string&) override {
      std::lock_guard lock(mutex);
      // A failure is noted with its error name, so an answer without an ad reads "Rewarded_Android
      // NO_FILL".
      results.push_back(id + " " + error);
    }
    std::size_t count() {
      std::lock_guard lock(mutex);
      return results.size();
    }
  } listener;
  const auto gate = CallbackGate::Make();
  PlacementAdNetwork placements(sdk());
  placements.Initialize("app", false, {&listener, gate});
  // The loads are started only once the network has reported that it is ready.
  ASSERT_TRUE(Until([&] { return listener.initialised.load(); }));
  placements.Load("Interstitial_Android", {&listener, gate});
  placements.Load("Rewarded_Android", {&listener, gate});
  ASSERT_TRUE(Until([&] { return listener.count() == 2 && appOpenAnswered; }));
  // The list is sorted and compared below without the mutex, so both results must be in and the
  // gate closed first.
  gate->Close();
  // The two loads run side by side and may finish in either order. Sorting makes the comparison
  // independent of that.
  std::sort(listener.results.begin(), listener.results.end());
  EXPECT_EQ(listener.results, (std::vector<std::string>{"Interstitial_Android loaded", "Rewarded_Android NO_FILL"}));
  // The error is read only if there is one, since a load that gave neither an ad nor an error
  // would otherwise be read through an empty optional.
  EXPECT_TRUE(appOpen) << (appOpenError ? appOpenError->message : "");
}

TEST_F(VastFacadeTest, AClickOnABannerStillFiresItsClickTrackerAndOpensItsClickThrough) {
  BannerView banner(sdk(), "unit/banner", AdSize{320, 50}, AdPosition::Bottom);
  std::atomic<int> loaded{0};
  banner.OnBannerAdLoaded([&] { ++loaded; });
  banner.Show();
  // Each step of this lookup is used without a null check, so the banner's view must have a child
  // named Content that carries a Button. The reference is kept across the load, so the same button
  // has to serve before and after the fill.
  Button& still = *banner.view()->transform().Find("Content")->gameObject().GetComponent<Button>();
  EXPECT_FALSE(still.Press()) << "nothing to open before a fill";
  EXPECT_FALSE(still.takesFocus) << "only a pointer opens an ad";
  banner.LoadAd({});
  // The loaded callback and the button's readiness are waited for together, as the press below
  // needs both.
  ASSERT_TRUE(Until([&] { return loaded > 0 && still.interactable; }));
  EXPECT_TRUE(server.WaitFor("/t/banner/impression", 1));
  EXPECT_TRUE(server.RequestsTo("/t/banner/click").empty());

  ASSERT_TRUE(still.Press());
  EXPECT_TRUE(server.WaitFor("/t/banner/click", 1));
  // The shell creates the file before it writes the address into it, so its existence alone is not
  // enough. The second wait goes on until the content is complete, and a match with exactly one
  // line shows that one press opened one address.
  ASSERT_TRUE(Until([&] { return std::filesystem::exists(opened); }));
  const std::string landing = server.Url("/landing/banner");
  ASSERT_TRUE(Until([&] { return testing_support::FileBytes(opened) == landing + "\n"; }))
      << testing_support::FileBytes(opened);
  // The second press adds another line to the file, so the file is not compared again and only the
  // click pings are counted.
  ASSERT_TRUE(still.Press());
  EXPECT_TRUE(server.WaitFor("/t/banner/click", 2)) << "every click is counted";
  EXPECT_EQ(server.RequestsTo("/landing").size(), 0u) << "the game never fetches the landing page itself";
}

}  // namespace
}  // namespace engine
