// Tags resolved against a real ad server on the loopback interface.

#include "platform/ads/vast/VastResolver.h"

#include <gtest/gtest.h>

#include "ads/vast/VastDocs.h"
#include "ads/vast/VastTestServer.h"

namespace engine {
namespace {

using namespace vast_test;

// Tags are resolved over real HTTP, but the pings are not sent here: a resolution hands back the
// addresses it owes, and the tests compare those.
class VastResolverTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.ok()); }

  // The options come by value, so the fetch function can be set without touching the caller's. The
  // resolver says for each address whether a file may be read, and the function passes that on
  // unchanged; the last failure case relies on this. The two-second limit keeps a hanging request
  // from stalling the test.
  VastResolution Resolve(const std::string& path, VastResolveOptions options = {}) {
    options.fetch = [](const std::string& url, bool allowFile) {
      FetchLimits limits;
      limits.allowFile = allowFile;
      limits.totalTimeout = std::chrono::milliseconds(2000);
      return Fetch(url, limits);
    };
    return ResolveVastTag(server.Url(path), options);
  }
  std::string Base() const { return server.Url(""); }
  // The error codes owed, one per ping group, and the paths (without queries) they go to.
  static std::vector<std::string> Owed(const VastResolution& r) {
    // Gives one entry for each address, such as "303 <base>/e/w0?code=[ERRORCODE]", in the order
    // in which they are owed. The macro is still unfilled at this stage.
    std::vector<std::string> owed;
    for (const VastErrorPing& p : r.errorPings)
      for (const std::string& url : p.urls) owed.push_back(std::to_string(p.code) + " " + url);
    return owed;
  }

  VastTestServer server;
};

TEST_F(VastResolverTest, InlineAdsOfEveryVersionResolveToTheirMediaTrackersAndSkip) {
  for (const std::string version : kVersions) {
    SCOPED_TRACE(version);
    // Each round serves the new document at the same path, in place of the one before it.
    server.Serve("/tag", Inline(Base(), "ad", version));
    const VastResolution r = Resolve("/tag");
    ASSERT_EQ(r.error, vast_error::kNone) << r.reason;
    const VastAd& ad = r.ad;
    EXPECT_EQ(ad.version, version);
    EXPECT_EQ(ad.kind, VastCreativeKind::Linear);
    EXPECT_EQ(ad.media.url, Base() + "/m/ad.mp4") << "the 720p file fits the 1280x720 window best";
    // The file that was not chosen is kept as an alternative and not dropped.
    ASSERT_EQ(ad.mediaAlternatives.size(), 1u);
    EXPECT_EQ(ad.mediaAlternatives[0].type, "video/webm");
    EXPECT_DOUBLE_EQ(ad.durationSeconds, 10);
    // The 2.0 document has no skipoffset attribute, so the ad cannot be skipped. From 3.0 on the
    // attribute says five seconds.
    EXPECT_EQ(ad.skippable(), version != "2.0");
    if (ad.skippable()) {
      EXPECT_DOUBLE_EQ(*ad.skipOffsetSeconds, 5);
    }
    EXPECT_EQ(ad.clickThrough, Base() + "/landing/ad");
    EXPECT_EQ(ad.TrackingUrls("firstQuartile"), std::vector<std::string>{Base() + "/t/ad/firstQuartile"});
    // The event keeps the name its version uses, so a caller that wants the close trackers has to
    // know both names.
    EXPECT_EQ(ad.TrackingUrls(AtLeast4(version) ? "closeLinear" : "close").size(), 1u);
    EXPECT_EQ(ad.verifications.size(), AtLeast4(version) ? 1u : 0u);
    EXPECT_TRUE(r.errorPings.empty());
  }
}

TEST_F(VastResolverTest, WrapperChainsOfOneToFiveMergeEveryWrappersTrackersOutermostFirst) {
  // Five wrappers is the longest chain that resolves; the next test shows that a sixth fails.
  for (int depth = 1; depth <= 5; ++depth) {
    SCOPED_TRACE(depth);
    for (int i = 0; i < depth; ++i) {
      // The last wrapper names its target as the bare word "inline", which has to be resolved
      // against the wrapper's own address. The check on the end of the chain below expects the
      // full address.
      const std::string next = i + 1 < depth ? Base() + "/w" + std::to_string(i + 1) : "inline";  // relative
      // Each wrapper in the chain has a different version, from 2.0 for the first to 4.2 for the
      // fifth, so merging must not depend on equal versions.
      server.Serve("/w" + std::to_string(i), Wrapper(Base(), "w" + std::to_string(i), next, kVersions[i % 5]));
    }
    server.Serve("/inline", Inline(Base(), "in", "3.0"));
    const VastResolution r = Resolve("/w0");
    ASSERT_EQ(r.error, vast_error::kNone) << r.reason;
    std::vector<std::string> impressions, starts;
    for (int i = 0; i < depth; ++i) {
      impressions.push_back(Base() + "/t/w" + std::to_string(i) + "/impression");
      starts.push_back(Base() + "/t/w" + std::to_string(i) + "/start");
    }
    // The inline ad's trackers come last, and its macros are still unfilled after resolving.
    impressions.push_back(Base() + "/t/in/impression?ts=[TIMESTAMP]&lat=[LIMITADTRACKING]");
    starts.push_back(Base() + "/t/in/start");
    EXPECT_EQ(r.ad.impressions, impressions);
    EXPECT_EQ(r.ad.TrackingUrls("start"), starts);
    // Each wrapper adds one entry and the inline ad one more, so a depth of 3 gives 4 click
    // trackers, 4 error addresses and 4 chain links.
    EXPECT_EQ(r.ad.clickTrackers.size(), static_cast<std::size_t>(depth) + 1);
    EXPECT_EQ(r.ad.errors.size(), static_cast<std::size_t>(depth) + 1);
    EXPECT_EQ(r.ad.chain.size(), static_cast<std::size_t>(depth) + 1);
    EXPECT_EQ(r.ad.chain.back(), Base() + "/inline");
    EXPECT_FALSE(r.ad.local);
  }
}

TEST_F(VastResolverTest, FailuresOweTheirCodeToEveryErrorAddressAboveThem) {
  // One failure: the pages to serve, the code expected, and the ads that are owed it in order. The
  // server keeps pages from earlier cases, so each case must serve afresh the paths it needs with
  // content of its own.
  struct Case {
    std::string label;
    std::function<void()> serve;
    int code;
    std::vector<std::string> owedTo;  // the ads whose Error addresses get the code
    bool noFill = false;
  };
  const std::string b = Base();
  const Case cases[] = {
      {"six wrappers",
       [&] {
         // These are the wrappers w0 to w5, one more than allowed, with a good ad behind them.
         // That ad is not among those owed, since the limit stops the chain before it counts.
         for (int i = 0; i < 6; ++i)
           server.Serve("/w" + std::to_string(i),
                        Wrapper(b, "w" + std::to_string(i), b + "/w" + std::to_string(i + 1)));
         server.Serve("/w6", Inline(b, "in"));
       },
       vast_error::kWrapperLimit,
       {"w0", "w1", "w2", "w3", "w4", "w5"}},
      {"a loop",
       [&] {
         // The second wrapper leads back to the first. The chain ends with the same code as one
         // that is too long, and each of the two addresses is owed once, not once for each time
         // round.
         server.Serve("/w0", Wrapper(b, "w0", b + "/w1"));
         server.Serve("/w1", Wrapper(b, "w1", b + "/w0"));
       },
       vast_error::kWrapperLimit,
       {"w0", "w1"}},
      {"no ad at the tag",
       [&] { server.Serve("/w0", NoAd(b, "root")); },
       vast_error::kNoAdAfterWrapper,
       {"root"},
       true},
      {"no ad behind a wrapper",
       [&] {
         // The empty document was read in full, so its own Error address is owed as well, after
         // the wrapper's.
         server.Serve("/w0", Wrapper(b, "w0", b + "/empty"));
         server.Serve("/empty", NoAd(b, "empty"));
       },
       vast_error::kNoAdAfterWrapper,
       {"w0", "empty"},
       true},
      {"broken XML behind a wrapper",
       [&] {
         // The inner document cannot be parsed, so no address can be taken from it and the wrapper
         // alone is owed the code.
         server.Serve("/w0", Wrapper(b, "w0", b + "/broken"));
         server.Serve("/broken", "<VAST version=\"4.0\"><Ad><InLine>");
       },
       vast_error::kXmlParse,
       {"w0"}},
      {"a wrapped tag that is not found",
       [&] {
         // A wrapped tag that answers 404 counts as a wrapper that did not deliver, not as an
         // answer without an ad, so noFill stays false.
         server.Serve("/w0", Wrapper(b, "w0", b + "/gone"));
         server.Serve("/gone", Served{"missing", 404});
       },
       vast_error::kWrapperTimeout,
       {"w0"}},
      {"only media this build cannot play",
       [&] {
         server.Serve("/w0", Wrapper(b, "w0", b + "/in", "3.0"));
         // Each file is turned down for its own reason: the first and the last for their type, the
         // middle one for its codec, since video/mp4 itself is accepted in the other tests. The
         // inline ad has been read by then, so it is owed the code too.
         server.Serve("/in",
                      Inline(b, "in", "4.1",
                             MediaFile(b + "/m/a.flv", "video/x-flv") +
                                 MediaFile(b + "/m/a.mp4", "video/mp4", 1280, 720, 2000, "codec=\"hev1.1.6.L93\"") +
                                 MediaFile(b + "/m/a.m3u8", "application/x-mpegURL")));
       },
       vast_error::kMediaUnsupported,
       {"w0", "in"}},
      {"a wrapper that allows no further wrappers",
       [&] {
         // The first wrapper may still lead to one more document, but that one is a wrapper again,
         // so the chain stops there. The second wrapper was read and is owed the code; the good ad
         // behind it is not reached.
         server.Serve("/w0", Wrapper(b, "w0", b + "/w1", "4.0", "followAdditionalWrappers=\"false\""));
         server.Serve("/w1", Wrapper(b, "w1", b + "/in"));
         server.Serve("/in", Inline(b, "in"));
       },
       vast_error::kWrapperLimit,
       {"w0", "w1"}},
      {"a remote wrapper pointing at a local file",
       [&] { server.Serve("/w0", Wrapper(b, "w0", "file:///etc/hostname")); },
       vast_error::kWrapperGeneral,
       {"w0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.serve();
    const VastResolution r = Resolve("/w0");
    EXPECT_EQ(r.error, c.code) << r.reason;
    EXPECT_EQ(r.noFill, c.noFill);
    std::vector<std::string> expected;
    // The full addresses are compared in order, so a missing, extra or misplaced one fails the
    // case.
    for (const std::string& ad : c.owedTo)
      expected.push_back(std::to_string(c.code) + " " + b + "/e/" + ad + "?code=[ERRORCODE]");
    EXPECT_EQ(Owed(r), expected);
  }
}

TEST_F(VastResolverTest, ABuffetFallsBackToItsNextAdUnlessTheWrapperSaysNot) {
  const std::string b = Base();
  server.Serve("/empty", NoAd(b, "empty"));
  server.Serve("/in", Inline(b, "in"));
  // Makes a document with two ads, a wrapper that leads to an empty answer and then a good inline
  // ad. The two documents below differ just in the fallback attribute, so a different outcome must
  // come from it.
  const auto buffet = [&](const std::string& fallback) {
    const std::string wrapper = Wrapper(b, "w", b + "/empty", "4.2", "fallbackOnNoAd=\"" + fallback + "\"");
    const std::string inLine = Inline(b, "second");
    // Both ads in one document: the wrapper's <Ad> first, the inline one second.
    const auto adOf = [](const std::string& doc) {
      // Cuts one Ad element out of a whole document, and 5 is the length of the closing tag. The
      // space in the search text matters: without it the search could also match AdSystem or
      // AdTitle.
      return doc.substr(doc.find("<Ad "), doc.rfind("</Ad>") + 5 - doc.find("<Ad "));
    };
    return "<VAST version=\"4.2\">" + adOf(wrapper) + adOf(inLine) + "</VAST>";
  };
  server.Serve("/tag", buffet("true"));
  const VastResolution fallback = Resolve("/tag");
  ASSERT_EQ(fallback.error, vast_error::kNone) << fallback.reason;
  EXPECT_EQ(fallback.ad.id, "second");
  // The resolution succeeds and still owes two pings, so a caller has to send them even when there
  // is no error.
  EXPECT_EQ(Owed(fallback).size(), 2u) << "the wrapper and the empty answer still hear of the 303";

  // With the fallback refused, the good second ad must be left alone and the empty answer decides
  // the outcome.
  server.Serve("/tag", buffet("false"));
  const VastResolution none = Resolve("/tag");
  EXPECT_EQ(none.error, vast_error::kNoAdAfterWrapper);
  EXPECT_TRUE(none.noFill);
}

TEST_F(VastResolverTest, BannersTakeTheStillNearestTheirSizeAndMediaFitsTheWindow) {
  const std::string b = Base();
  // The still that fits stands in the middle, so neither the first nor the last entry would pass
  // as the right one.
  const std::string stills =
      "<Creative><CompanionAds>"
      "<Companion width=\"300\" height=\"250\"><StaticResource creativeType=\"image/png\">" +
      b +
      "/s/300x250.png</StaticResource></Companion>"
      "<Companion width=\"320\" height=\"50\"><StaticResource creativeType=\"image/png\">" +
      b + "/s/320x50.png</StaticResource><CompanionClickTracking>" + b +
      "/t/banner/click</CompanionClickTracking></Companion>"
      "<Companion width=\"728\" height=\"90\"><StaticResource creativeType=\"image/gif\">" +
      b +
      "/s/728x90.gif</StaticResource></Companion>"
      "</CompanionAds></Creative>";
  // The 1080p file comes first and the 720p file last, so taking the first listed file would fail
  // both window checks.
  std::string doc = Inline(b, "banner", "4.0",
                           MediaFile(b + "/m/1080.mp4", "video/mp4", 1920, 1080, 6000) +
                               MediaFile(b + "/m/360.mp4", "video/mp4", 640, 360, 600) +
                               MediaFile(b + "/m/720.mp4", "video/mp4", 1280, 720, 2500));
  // The stills go in just before the end of the creatives, so the same document holds a linear ad
  // and its companions.
  doc.insert(doc.find("</Creatives>"), stills);
  server.Serve("/tag", doc);

  VastResolveOptions banner;
  // The document has a playable video as well, so this option must make the resolver choose a
  // still over it.
  banner.wantStill = true;
  banner.stillWidth = 320;
  banner.stillHeight = 50;
  const VastResolution still = Resolve("/tag", banner);
  ASSERT_EQ(still.error, vast_error::kNone) << still.reason;
  EXPECT_EQ(still.ad.kind, VastCreativeKind::Static);
  EXPECT_EQ(still.ad.media.url, b + "/s/320x50.png");
  // The click tracker comes from the chosen companion, not from the linear creative's clicks.
  EXPECT_EQ(still.ad.companion->clickTrackers, std::vector<std::string>{b + "/t/banner/click"});

  VastResolveOptions small;
  small.media.windowWidth = 800;
  small.media.windowHeight = 450;
  // For a window of 800x450 the 640x360 file is nearest, being 160 wide of it where the 720p file
  // is 480. Without a window size given, the choice is the 720p file.
  EXPECT_EQ(Resolve("/tag", small).ad.media.url, b + "/m/360.mp4");
  EXPECT_EQ(Resolve("/tag").ad.media.url, b + "/m/720.mp4");
}

}  // namespace
}  // namespace engine
