#include "platform/ads/media/MediaCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ads/media/MediaProbe.h"
#include "platform/ads/media/StillImage.h"
#include "platform/http/FileUrl.h"
#include "platform/http/HttpFetch.h"

namespace engine {

namespace {

// The name's stem: FNV-1a of the address, so the same creative always lands on the same file and
// no part of a server's address reaches the file system.
std::string Stem(const std::string& url) {
  std::uint64_t hash = 1469598103934665603ull;
  for (const unsigned char c : url) hash = (hash ^ c) * 1099511628211ull;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string Extension(const std::string& type) {
  if (type == "video/mp4") return ".mp4";
  if (type == "video/webm") return ".webm";
  if (type == "image/png") return ".png";
  if (type == "image/jpeg") return ".jpg";
  return ".media";
}

constexpr std::uintmax_t kKeepFreeBytes = std::uintmax_t{64} << 20;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

MediaCache::MediaCache(std::filesystem::path folder, MediaFetchLimits limits)
    : folder_(std::move(folder)), limits_(limits) {}

std::filesystem::path MediaCache::PathFor(const std::string& url) const {
  const auto query = url.find_first_of("?#");
  const std::string path = url.substr(0, query);
  const auto dot = path.find_last_of("./");
  std::string extension = dot != std::string::npos && path[dot] == '.' ? path.substr(dot) : "";
  if (extension.size() > 6) extension.clear();
  return folder_ / (Stem(url) + extension);
}

int MediaCache::Prepare(VastAd& ad, const std::function<bool()>& stop) {
  std::vector<VastMediaFile> candidates{ad.media};
  candidates.insert(candidates.end(), ad.mediaAlternatives.begin(), ad.mediaAlternatives.end());
  int error = vast_error::kMediaNotFound;
  for (const VastMediaFile& media : candidates) {
    if (media.url.empty()) continue;
    if (stop && stop()) return vast_error::kMediaTimeout;
    // A bundled creative is played where it lies: copying it would only take room from the
    // player's disk (and from the progress the game must be able to save there).
    if (const auto bundled = ad.local ? FilePathOf(media.url) : std::nullopt) {
      error = Check(ad, media, *bundled);
      if (error != vast_error::kNone) continue;
      ad.media = media;
      ad.localMediaPath = bundled->string();
      return error;
    }
    std::filesystem::path file = PathFor(media.url);
    if (file.extension().empty()) file += Extension(media.type);
    error = std::filesystem::exists(file) ? vast_error::kNone : Fetch(media.url, file, ad.local, stop);
    if (error == vast_error::kNone) error = Check(ad, media, file);
    if (error == vast_error::kNone) {
      // Used now: the last to go when the folder needs room.
      std::error_code touched;
      std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), touched);
      ad.media = media;
      ad.localMediaPath = file.string();
      return error;
    }
    // A file that is there but cannot be played is no use to the next ad either.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
  }
  return error;
}

int MediaCache::Fetch(const std::string& url, const std::filesystem::path& file, bool allowFile,
                      const std::function<bool()>& stop) const {
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  // The cache never takes the last room on the disk: the player's progress is saved there too.
  if (const std::filesystem::space_info space = std::filesystem::space(folder_, made);
      !made && space.available < limits_.maxBytes + kKeepFreeBytes)
    return vast_error::kMediaNotFound;
  MakeRoom(limits_.maxBytes);
  // Written beside its place and moved there whole: a file in the cache is always complete.
  std::filesystem::path partial = file;
  partial += ".part";
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(partial.c_str(), "wb"));
  if (!out) return vast_error::kMediaNotFound;
  FetchLimits limits;
  limits.connectTimeout = std::chrono::seconds(limits_.connectSeconds);
  limits.totalTimeout = std::chrono::seconds(limits_.totalSeconds);
  limits.lowSpeedBytes = limits_.lowSpeedBytesPerSecond;
  limits.lowSpeedTime = std::chrono::seconds(limits_.lowSpeedSeconds);
  limits.maxBytes = limits_.maxBytes;
  // Only an ad from local documents (the bundled test tags) may name a local file at all.
  limits.allowFile = allowFile;
  // Straight to disk as it arrives: a creative is never held in memory whole.
  const FetchResult result = engine::Fetch(url, limits, stop, [&out](std::string_view chunk) {
    return std::fwrite(chunk.data(), 1, chunk.size(), out.get()) == chunk.size();
  });
  const bool flushed = std::fflush(out.get()) == 0;
  out.reset();
  std::error_code ignored;
  if (!result.ok || !flushed) {
    std::filesystem::remove(partial, ignored);
    return result.timedOut || result.tooLarge ? vast_error::kMediaTimeout : vast_error::kMediaNotFound;
  }
  std::filesystem::rename(partial, file, ignored);
  return ignored ? vast_error::kMediaNotFound : vast_error::kNone;
}

void MediaCache::MakeRoom(std::size_t incoming) const {
  struct Kept {
    std::filesystem::file_time_type used;
    std::uintmax_t bytes;
    std::filesystem::path file;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = incoming;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    std::error_code e;
    if (!entry.is_regular_file(e) || entry.path().extension() == ".part") continue;
    kept.push_back({entry.last_write_time(e), entry.file_size(e), entry.path()});
    total += kept.back().bytes;
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used < b.used; });
  for (const Kept& file : kept) {
    if (total <= limits_.folderBytes) break;
    std::error_code e;
    if (std::filesystem::remove(file.file, e)) total -= file.bytes;
  }
}

int MediaCache::Check(const VastAd& ad, const VastMediaFile& media, const std::filesystem::path& file) {
  std::string error;
  if (ad.kind == VastCreativeKind::Static || media.type.starts_with("image/"))
    return ReadsAsStillImage(file, error) ? vast_error::kNone : vast_error::kMediaDisplay;
  const std::optional<MediaInfo> info = ProbeMedia(file, error);
  if (!info || info->videoCodec.empty()) return vast_error::kMediaDisplay;
  return info->playable ? vast_error::kNone : vast_error::kMediaUnsupported;
}

}  // namespace engine
