#pragma once
// Which of an ad's media files this build plays, and which of those suits the window best.

#include <string>
#include <vector>

#include "platform/ads/vast/VastAd.h"

namespace engine {

struct VastMediaSupport {
  // MIME types the player side decodes (FFmpeg's H.264 in MP4, VP8/VP9 in WebM; PNG and JPEG stills).
  std::vector<std::string> videoTypes{"video/mp4", "video/webm"};
  std::vector<std::string> imageTypes{"image/png", "image/jpeg", "image/jpg"};
  int windowWidth = 1280;
  int windowHeight = 720;
  int maxBitrateKbps = 8000;  // above this a file is taken only when nothing lighter plays
};

bool IsPlayableVideo(const VastMediaFile& file, const VastMediaSupport& support);
bool IsPlayableImage(const std::string& type, const VastMediaSupport& support);

// The playable files of `files`, best first: those that fit the window before those that do not,
// the larger of the fitting ones first (the smaller of the others), then a bitrate under the cap,
// the higher first. Streaming deliveries and codecs the player lacks (HEVC, AV1) are left out.
std::vector<VastMediaFile> RankMediaFiles(const std::vector<VastMediaFile>& files, const VastMediaSupport& support);

}  // namespace engine
