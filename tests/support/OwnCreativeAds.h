#pragma once
// Ads made of the game's own generated creatives, as the bundled test tags describe them, for the
// rendered pictures and the benchmark: a 10 s 720p video interstitial and a still app-open ad,
// with a sink that keeps what they reported.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/vast/VastAd.h"
#include "platform/system/DataFolder.h"

namespace testing_support {

// A file's bytes, as a test server hands out a creative.
inline std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline engine::VastMediaFile MediaFileOf(std::string url, std::string type, int width, int height) {
  engine::VastMediaFile media;
  media.url = std::move(url);
  media.type = std::move(type);
  media.width = width;
  media.height = height;
  return media;
}

inline std::shared_ptr<engine::VastAd> OwnVideoAd(double skipAfterSeconds = 5) {
  auto ad = std::make_shared<engine::VastAd>();
  ad->kind = engine::VastCreativeKind::Linear;
  ad->title = "Hideaway";
  ad->durationSeconds = 10;
  ad->skipOffsetSeconds = skipAfterSeconds;
  ad->media = MediaFileOf("", "video/mp4", 1280, 720);
  ad->localMediaPath = (engine::GameDataFolder() / "ads" / "creatives" / "title-720p.mp4").string();
  ad->clickThrough = "https://example.com/hideaway";
  return ad;
}

inline std::shared_ptr<engine::VastAd> OwnStillAd() {
  auto ad = std::make_shared<engine::VastAd>();
  ad->kind = engine::VastCreativeKind::Static;
  ad->title = "Hideaway";
  ad->media = MediaFileOf("", "image/png", 1280, 720);
  ad->localMediaPath = (engine::GameDataFolder() / "ads" / "creatives" / "still-1280x720.png").string();
  ad->clickThrough = "https://example.com/hideaway";
  return ad;
}

// Keeps the names of the moments reported, in order.
class KeptAdEvents : public engine::AdEventSink {
 public:
  void Fire(engine::AdEvent event) override { fired.emplace_back(engine::AdEventName(event)); }
  void Playhead(double seconds) override { playhead = seconds; }
  void Error(int code) override { fired.push_back("error " + std::to_string(code)); }
  void Ended() override { ++ended; }

  std::vector<std::string> fired;
  double playhead = 0;
  int ended = 0;
};

}  // namespace testing_support
