// A VAST video interstitial as a player sees it, drawn by the game in a window: the title-card
// video from a tag of the test's own (skippable after 1 s, so the run stays short), its pictures
// moving on from one screenshot to the next, Skip taken with Esc, and its trackers reaching their
// addresses.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/http/FileUrl.h"
#include "render/RenderedRun.h"
#include "render/ScreenPicture.h"

namespace {

using namespace render_test;

const std::filesystem::path kCreatives = HIDEAWAY_CREATIVE_DIR;

// An inline ad of the game's own 720p title card whose trackers are file:// addresses in `pings`.
std::string TitleCardTag(const std::filesystem::path& pings) {
  const std::string ping = engine::FileUrl(pings / "ping.txt") + "?e=";
  std::string trackers;
  for (const char* event : {"creativeView", "start", "skip"})
    trackers += "<Tracking event=\"" + std::string(event) + "\"><![CDATA[" + ping + event + "]]></Tracking>";
  return "<VAST version=\"4.2\"><Ad id=\"rendered\"><InLine><AdSystem>test</AdSystem><AdTitle>t</AdTitle>"
         "<Impression><![CDATA[" +
         ping + "impression]]></Impression><Creatives><Creative><Linear skipoffset=\"00:00:01\">" +
         "<Duration>00:00:10</Duration><TrackingEvents>" + trackers +
         "</TrackingEvents><MediaFiles><MediaFile delivery=\"progressive\" type=\"video/mp4\" width=\"1280\" "
         "height=\"720\"><![CDATA[" +
         engine::FileUrl(kCreatives / "title-720p.mp4") +
         "]]></MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

// Share of pixels in the window's middle (the video, clear of the overlay's buttons) that differ
// by more than a little between two screenshots.
double ChangedShare(const engine::Picture& a, const engine::Picture& b) {
  int changed = 0, all = 0;
  for (int y = 160; y < 560; y += 2)
    for (int x = 160; x < 1120; x += 2) {
      const Rgb p = PixelAt(a, x, y), q = PixelAt(b, x, y);
      changed += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 30 ? 1 : 0;
      ++all;
    }
  return static_cast<double>(changed) / all;
}

TEST_F(RenderedRun, AVideoInterstitialPlaysInTheWindowAndIsSkippedWithEsc) {
  const e2e::Installation real(/*realAds=*/true);
  std::ofstream(real.Scratch() / "ping.txt") << "ok\n";
  const std::filesystem::path tag = real.Scratch() / "tag.xml";
  std::ofstream(tag) << TitleCardTag(real.Scratch());
  const auto shot = [&](const char* name) { return real.Scratch() / (std::string(name) + ".png"); };
  // Play shows an interstitial. Under a full-screen ad only the ad takes keys: Esc skips it once
  // it may be skipped, and does nothing before. The video keeps to its sound's clock, which is real
  // time, so the script's waits are too (--realtime): driven frames may outrun it many times over.
  std::string script = "wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 20\nscreenshot " + shot("early").string() +
                       "\nwait 2\nscreenshot " + shot("later").string() + "\n";
  for (int i = 0; i < 12; ++i) script += "press escape\nwait 0.25\n";
  script += "screenshot " + shot("after").string() + "\nquit\n";
  const e2e::RunResult run =
      real.Run({"--realtime", "--data-dir", real.dataDir().string(), "--seed", "1", "--ad-tag", engine::FileUrl(tag),
                "--trace", real.traceFile().string(), "--script", real.WriteScript(script).string()},
               {}, kWatchdog);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.Events("ad").size(), 1u);
  EXPECT_EQ(run.Events("ad")[0]["format"], "interstitial");

  const engine::Picture early = LoadPng(shot("early")), later = LoadPng(shot("later")), after = LoadPng(shot("after"));
  ASSERT_EQ(early.width, 1280);
  ASSERT_EQ(later.width, 1280);
  ASSERT_EQ(after.width, 1280);
  EXPECT_GT(ColourVariety(early), 20) << "the video's first pictures, not a black panel";
  EXPECT_GT(ChangedShare(early, later), 0.02) << "the pictures move on";
  EXPECT_GT(ChangedShare(later, after), 0.05) << "the ad has gone: the game's screen is back";

  std::vector<std::string> reached;
  for (const auto& line : run.Events("tracker"))
    if (line["ad"] == "rendered") reached.push_back(line["event"]);
  EXPECT_EQ(reached, (std::vector<std::string>{"impression", "creativeView", "start", "skip"}));
}

}  // namespace
