/*
 * Filters media files by MIME type, codec and delivery, then orders the rest by how well they suit
 * the window and the bitrate cap. RankMediaFiles builds a sort key per file from Fits and the
 * file's size and bitrate. VastResolver plays the first result and keeps the others as
 * alternatives, so the order matters beyond the first place.
 */
#include "platform/ads/vast/VastMediaChoice.h"

#include <algorithm>
#include <cctype>
#include <tuple>

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "video/mp4; codecs=..." is "video/mp4".
std::string BareType(const std::string& type) {
  std::string lower = Lower(type);
  if (const auto semicolon = lower.find(';'); semicolon != std::string::npos) lower.resize(semicolon);
  while (!lower.empty() && lower.back() == ' ') lower.pop_back();
  return lower;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// An empty codec says nothing; a named one must be H.264, VP8 or VP9.
bool PlayableCodec(const std::string& codec) {
  if (codec.empty()) return true;
  const std::string c = Lower(codec);
  // Matches anywhere in the text, so "avc1.64001f" passes through "avc", while "hev1" matches
  // nothing.
  for (const char* known : {"avc", "h264", "h.264", "vp8", "vp9", "vp09", "vp08"})
    if (c.find(known) != std::string::npos) return true;
  return false;
}

// Whole-number form of the limit: a 1280x720 window admits up to 1408x792. A file of unknown size
// never fits.
bool Fits(const VastMediaFile& f, const VastMediaSupport& s) {
  // A tenth over the window is still drawn sharp enough, and spares a much smaller file.
  return f.width > 0 && f.height > 0 && f.width * 10 <= s.windowWidth * 11 && f.height * 10 <= s.windowHeight * 11;
}

}  // namespace

bool IsPlayableVideo(const VastMediaFile& file, const VastMediaSupport& support) {
  return Contains(support.videoTypes, BareType(file.type)) && PlayableCodec(file.codec) &&
         Lower(file.delivery) != "streaming";
}

bool IsPlayableImage(const std::string& type, const VastMediaSupport& support) {
  return Contains(support.imageTypes, BareType(type));
}

std::vector<VastMediaFile> RankMediaFiles(const std::vector<VastMediaFile>& files, const VastMediaSupport& support) {
  std::vector<VastMediaFile> playable;
  for (const VastMediaFile& f : files)
    if (IsPlayableVideo(f, support) || IsPlayableImage(f.type, support)) playable.push_back(f);
  // Lower keys come first.
  const auto key = [&](const VastMediaFile& f) {
    const bool fits = Fits(f, support);
    const bool known = f.width > 0 && f.height > 0;
    const long area = static_cast<long>(f.width) * f.height;
    const bool heavy = support.maxBitrateKbps > 0 && f.bitrateKbps > support.maxBitrateKbps;
    // Tuples compare left to right and false sorts before true; negating a value puts the larger
    // first. Files of unknown size come last. At equal size with a cap of 8000, bitrates 4000,
    // 12000, 6000 and 9000 end up as 6000, 4000, 9000, 12000.
    return std::make_tuple(!fits, !known, fits ? -area : area, heavy, heavy ? f.bitrateKbps : -f.bitrateKbps);
  };
  // Stable, so files with equal keys keep the order they were given in.
  std::stable_sort(playable.begin(), playable.end(),
                   [&](const VastMediaFile& a, const VastMediaFile& b) { return key(a) < key(b); });
  return playable;
}

}  // namespace engine
