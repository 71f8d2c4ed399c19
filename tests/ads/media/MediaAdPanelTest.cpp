// A real ad on the overlay, run headless as `make run` without a display runs it: nothing is
// decoded, the timeline runs on the game's unscaled frame clock and every moment reaches the
// ad's event sink once, in order; skipping waits for the skip offset, a rewarded ad pays only on
// complete, and minimising the window pauses it.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/MediaAdPanel.h"
#include "platform/ads/vast/VastAd.h"
#include "platform/render/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {

using testing_engine::EngineFixture;

// What the panel reported, with the frame of each report.
class RecordedEvents : public AdEventSink {
 public:
  struct Entry {
    AdEvent event;
    std::int64_t frame;
  };
  explicit RecordedEvents(const Engine& engine) : engine_(engine) {}
  // Each report is stamped with the frame it arrived in, so tests can measure the gap between two
  // moments in frames.
  void Fire(AdEvent event) override { fired.push_back({event, engine_.time().frameCount}); }
  void Playhead(double seconds) override { playheads.push_back(seconds); }
  void Error(int code) override { errors.push_back(code); }
  void Ended() override { ++ended; }

  std::vector<AdEvent> Events() const {
    std::vector<AdEvent> events;
    for (const Entry& e : fired) events.push_back(e.event);
    return events;
  }
  // Gives the frame of the first such report, or -1 when the event never fired; a missing moment
  // then fails the frame arithmetic in a test instead of stopping it.
  std::int64_t FrameOf(AdEvent event) const {
    for (const Entry& e : fired)
      if (e.event == event) return e.frame;
    return -1;
  }

  std::vector<Entry> fired;
  std::vector<double> playheads;
  std::vector<int> errors;
  int ended = 0;

 private:
  const Engine& engine_;
};

class MediaAdPanelTest : public EngineFixture {
 protected:
  AdOverlay overlay{eng};
  // A test that shows a second ad puts a fresh recorder here before calling Show, because Show
  // hands over whichever one is current at that moment.
  std::shared_ptr<RecordedEvents> events = std::make_shared<RecordedEvents>(eng);
  int watched = 0;
  int closed = 0;

  // A 10 s video ad; `skipAfter` seconds before Skip may be pressed, none: not skippable.
  void Show(const std::string& format, std::optional<double> skipAfter = std::nullopt) {
    auto ad = std::make_shared<VastAd>();
    ad->kind = VastCreativeKind::Linear;
    ad->durationSeconds = 10;
    ad->skipOffsetSeconds = skipAfter;
    ad->localMediaPath = std::string(HIDEAWAY_CREATIVE_DIR) + "/title-720p.mp4";
    ad->clickThrough = "https://example.com/hideaway";
    FullScreenShow show;
    show.format = format;
    show.ad = ad;
    show.events = events;
    show.watched = [this] { ++watched; };
    show.closed = [this] { ++closed; };
    // The ASSERT leaves only this helper, so a refused show does not by itself end the test that
    // called it.
    ASSERT_TRUE(overlay.ShowFullScreen(std::move(show)));
    Frames(1);
  }
  // Sixty frames make one second, so 5.5 becomes 330 frames; rounding keeps a product just under a
  // whole number from losing a frame to the cast.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60))); }
  // Null both for a button that is absent and for one that is hidden, itself or through a parent,
  // so an EXPECT_FALSE on the result covers either.
  Button* Find(const std::string& name) const {
    GameObject* object = eng.FindByPath(std::string(AdOverlay::kFullScreenPath) + "/" + name);
    return object && object->activeInHierarchy() ? object->GetComponent<Button>() : nullptr;
  }
  bool Showing() const { return eng.FindByPath(AdOverlay::kFullScreenPath) != nullptr; }
};

TEST_F(MediaAdPanelTest, HeadlessTimelineFiresEveryMomentOnceInOrderOnTheFrameClock) {
  const std::int64_t shown = frame();
  Show("interstitial");
  // Runs 660 frames against a 600-frame ad, so a moment fired again at or after the end would show
  // up in the list.
  Seconds(11);
  EXPECT_EQ(events->Events(),
            (std::vector<AdEvent>{AdEvent::Impression, AdEvent::CreativeView, AdEvent::Start, AdEvent::FirstQuartile,
                                  AdEvent::Midpoint, AdEvent::ThirdQuartile, AdEvent::Complete}));
  // A quarter is 2.5 s: 150 frames of 1/60 s from the first frame on screen, every run alike.
  const std::int64_t start = events->FrameOf(AdEvent::Start);
  EXPECT_LE(start - shown, 2);
  EXPECT_EQ(events->FrameOf(AdEvent::FirstQuartile) - start, 150);
  EXPECT_EQ(events->FrameOf(AdEvent::Midpoint) - start, 300);
  EXPECT_EQ(events->FrameOf(AdEvent::Complete) - start, 600);
  EXPECT_TRUE(std::is_sorted(events->playheads.begin(), events->playheads.end()));
  // The clock ran about a second past the end, yet the last playhead reported is exactly the ad's
  // length.
  EXPECT_DOUBLE_EQ(events->playheads.back(), 10.0);
  // An interstitial may be closed once it has played; closing it is the viewer's "close".
  ASSERT_TRUE(Find("CloseButton"));
  EXPECT_TRUE(Find("CloseButton")->Press());
  Frames(1);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(events->Events().back(), AdEvent::Close);
  EXPECT_EQ(events->ended, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(eng.gameHeld());
}

TEST_F(MediaAdPanelTest, SkipIsRefusedBeforeTheSkipOffsetAndTakenAfterIt) {
  struct Case {
    double at;
    bool skips;
  };
  for (const Case c : {Case{2.0, false}, Case{5.5, true}}) {
    SCOPED_TRACE(c.at);
    // Without a new recorder and a zeroed count, the second case would also see the reports and
    // the close of the first.
    events = std::make_shared<RecordedEvents>(eng);
    closed = 0;
    Show("interstitial", 5.0);
    Seconds(c.at);
    Button* skip = Find("SkipButton");
    ASSERT_TRUE(skip) << "Skip is offered from the start, counting down";
    // With the offset at 5 s, the button is present about 120 frames in but Press returns false;
    // about 330 frames in it returns true.
    EXPECT_EQ(skip->Press(), c.skips);
    EXPECT_FALSE(Find("CloseButton"));
    Frames(1);
    EXPECT_EQ(Showing(), !c.skips);
    const auto fired = events->Events();
    EXPECT_EQ(std::count(fired.begin(), fired.end(), AdEvent::Skip), c.skips ? 1 : 0);
    EXPECT_EQ(closed, c.skips ? 1 : 0);
    // The 2 s already played and 10 s more pass the ad's end, which brings the close button;
    // closing here also clears the overlay for the next case.
    if (!c.skips) {  // played to the end, it closes as any other
      Seconds(10);
      ASSERT_TRUE(Find("CloseButton"));
      Find("CloseButton")->Press();
      Frames(1);
    }
    EXPECT_EQ(events->ended, 1);
  }
}

TEST_F(MediaAdPanelTest, ARewardedAdPaysOnlyWhenItCompletes) {
  Show("rewarded", 3.0);
  Seconds(4);
  ASSERT_TRUE(Find("SkipButton"));
  Find("SkipButton")->Press();
  Frames(1);
  EXPECT_EQ(watched, 0) << "skipped: no reward";
  EXPECT_EQ(closed, 1);

  events = std::make_shared<RecordedEvents>(eng);
  Show("rewarded");
  // This stretch and the 1 s below straddle the 10 s end, which shows the reward coming from
  // completion, before the close button is pressed.
  Seconds(9.5);
  EXPECT_FALSE(Find("CloseButton")) << "a rewarded ad cannot be closed before its end";
  EXPECT_FALSE(Find("SkipButton"));
  EXPECT_EQ(watched, 0);
  Seconds(1);
  EXPECT_EQ(watched, 1);
  ASSERT_TRUE(Find("CloseButton"));
  Find("CloseButton")->Press();
  Frames(1);
  EXPECT_EQ(watched, 1);
  // The skipped ad counts too, since closed is not reset between the two shows.
  EXPECT_EQ(closed, 2);
}

TEST_F(MediaAdPanelTest, MinimisingPausesTheAdAndItsClock) {
  Show("interstitial");
  Seconds(1);
  eng.SetApplicationPaused(true);
  // Read after the pause, so a playhead reported while pausing is already part of the baseline.
  const double at = events->playheads.back();
  // These 300 frames would carry a running ad to about 6 s, well past its first quartile at 2.5 s.
  Seconds(5);
  EXPECT_DOUBLE_EQ(events->playheads.back(), at);
  eng.SetApplicationPaused(false);
  Seconds(1);
  EXPECT_GT(events->playheads.back(), at);
  const auto fired = events->Events();
  const auto pause = std::find(fired.begin(), fired.end(), AdEvent::Pause);
  ASSERT_NE(pause, fired.end());
  EXPECT_EQ(*(pause + 1), AdEvent::Resume);
  EXPECT_EQ(std::count(fired.begin(), fired.end(), AdEvent::FirstQuartile), 0) << "2 s played of 10";
}

TEST_F(MediaAdPanelTest, SoundToggleReportsMuteAndUnmute) {
  Show("interstitial");
  Button* sound = Find("SoundButton");
  ASSERT_TRUE(sound);
  sound->Press();
  sound->Press();
  const auto fired = events->Events();
  // The sound starts on, so the first press mutes. Only the last two reports are compared, which
  // leaves out those made as the ad started.
  EXPECT_EQ(std::vector<AdEvent>(fired.end() - 2, fired.end()), (std::vector<AdEvent>{AdEvent::Mute, AdEvent::Unmute}));
}

TEST_F(MediaAdPanelTest, ABannerViewShowsItsStillInsteadOfTheTestCard) {
  GameObject& view = overlay.AddBannerView({320, 50}, AdPosition::Bottom);
  std::string error;
  // A file that is not a picture returns false and fills in the message; the same view must still
  // accept a real image afterwards.
  EXPECT_FALSE(overlay.ShowBannerImage(view, std::string(HIDEAWAY_CREATIVE_DIR) + "/generated.stamp", error));
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(overlay.ShowBannerImage(view, std::string(HIDEAWAY_CREATIVE_DIR) + "/banner-320x50.png", error)) << error;
  const Image* content = view.transform().Find("Content")->gameObject().GetComponent<Image>();
  ASSERT_TRUE(content->sprite && content->sprite->picture);
  EXPECT_EQ(content->sprite->picture->width, 320);
  EXPECT_EQ(content->sprite->picture->height, 50);
  EXPECT_FALSE(view.transform().Find("Content")->Find("Label")->gameObject().activeSelf());
}

}  // namespace
}  // namespace engine
