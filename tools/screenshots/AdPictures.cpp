// Real ads as a player sees them, for `make screenshots`: the game's own video interstitial over
// the main menu at three moments (its pictures moving on, Skip counting down and then offered),
// and the still app-open ad, drawn by the game in a window (under Xvfb with Mesa's software
// renderer) and written at half size. The moments each ad reported are printed, in order.
//   ad_pictures OUT_DIR

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "ScratchGame.h"
#include "platform/ads/AdOverlay.h"
#include "platform/core/Services.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "support/OwnCreativeAds.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFramesPerSecond = ScratchGame::kFramesPerSecond;

// Half size, each texel the mean of four: pictures for a page, not a pixel study.
engine::Picture Halved(const engine::Picture& full) {
  engine::Picture half;
  half.width = full.width / 2;
  half.height = full.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) sum += full.At(x * 2 + dx, y * 2 + dy)[c];
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
      }
  return half;
}

class AdPictures {
 public:
  explicit AdPictures(fs::path out) : out_(std::move(out)), game_("ad-pictures") {}

  // Shows `ad` as `format`; false when the overlay refused it.
  bool Show(const std::string& format, std::shared_ptr<engine::VastAd> ad) {
    events_ = std::make_shared<testing_support::KeptAdEvents>();
    engine::FullScreenShow show;
    show.format = format;
    show.ad = std::move(ad);
    show.events = events_;
    return game_.engine().services().ads.overlay().ShowFullScreen(std::move(show));
  }
  void Seconds(double seconds) { game_.Seconds(seconds); }
  // Frames until the ad's playhead has reached `seconds`: the video keeps to its sound's clock,
  // which runs in real time whatever the frames cost here.
  void Playhead(double seconds) {
    for (int i = 0; i < 120 * kFramesPerSecond && events_->playhead < seconds; ++i) game_.Step();
    if (events_->playhead < seconds) Fail("playhead", "the ad did not get to " + std::to_string(seconds) + " s");
  }
  void Save(const std::string& name) {
    std::optional<engine::Picture> frame = game_.engine().renderer()->ReadFrame();
    if (!frame) return Fail(name, "nothing was drawn");
    const fs::path file = out_ / (name + ".png");
    if (const std::string problem = engine::SavePng(Halved(*frame), file); !problem.empty()) return Fail(name, problem);
    std::printf("%s\n", file.string().c_str());
  }
  void PrintEvents(const std::string& ad) const {
    std::printf("%s:", ad.c_str());
    for (const std::string& name : events_->fired) std::printf(" %s", name.c_str());
    std::printf(" (playhead %.2f s)\n", events_->playhead);
  }
  void Press(const std::string& path) {
    engine::GameObject* object = game_.engine().FindByPath(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button || !button->Press()) Fail(path, "cannot be pressed");
    game_.Step();
  }
  void Fail(const std::string& name, const std::string& why) {
    std::fprintf(stderr, "ad_pictures: %s: %s\n", name.c_str(), why.c_str());
    failed_ = true;
  }
  bool failed() const { return failed_; }

 private:
  fs::path out_;
  ScratchGame game_;
  std::shared_ptr<testing_support::KeptAdEvents> events_;
  bool failed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: ad_pictures OUT_DIR\n");
    return 2;
  }
  AdPictures pictures(argv[1]);
  if (!pictures.Show("interstitial", testing_support::OwnVideoAd(5))) pictures.Fail("video", "not shown");
  pictures.Playhead(1);
  pictures.Save("ad-video-1s");
  pictures.Playhead(3.5);
  pictures.Save("ad-video-3.5s");
  pictures.Playhead(6.5);
  pictures.Save("ad-video-6.5s");
  pictures.Press(engine::AdOverlay::kFullScreenPath + std::string("/SkipButton"));
  pictures.PrintEvents("video interstitial");
  if (!pictures.Show("appopen", testing_support::OwnStillAd())) pictures.Fail("still", "not shown");
  pictures.Seconds(0.5);
  pictures.Save("ad-still-appopen");
  pictures.Press(engine::AdOverlay::kCloseButtonPath);
  pictures.PrintEvents("still app-open");
  return pictures.failed() ? 1 : 0;
}
