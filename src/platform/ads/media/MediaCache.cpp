#include "platform/ads/media/MediaCache.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/ads/media/MediaProbe.h"
#include "platform/ads/media/StillImage.h"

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

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
struct CurlFreer {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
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

int MediaCache::Prepare(VastAd& ad) {
  std::vector<VastMediaFile> candidates{ad.media};
  candidates.insert(candidates.end(), ad.mediaAlternatives.begin(), ad.mediaAlternatives.end());
  int error = vast_error::kMediaNotFound;
  for (const VastMediaFile& media : candidates) {
    if (media.url.empty()) continue;
    std::filesystem::path file = PathFor(media.url);
    if (file.extension().empty()) file += Extension(media.type);
    error = std::filesystem::exists(file) ? vast_error::kNone : Fetch(media.url, file);
    if (error == vast_error::kNone) error = Check(ad, media, file);
    if (error == vast_error::kNone) {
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

int MediaCache::Fetch(const std::string& url, const std::filesystem::path& file) const {
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  // Written beside its place and moved there whole: a file in the cache is always complete.
  std::filesystem::path partial = file;
  partial += ".part";
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(partial.c_str(), "wb"));
  if (!out) return vast_error::kMediaNotFound;
  std::unique_ptr<CURL, CurlFreer> handle(curl_easy_init());
  CURL* curl = handle.get();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server may move its media, never onto the player's own files.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits_.connectSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits_.totalSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedSeconds);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
  // A server that gives no length up front is held to the cap as the bytes arrive.
  struct Sink {
    std::FILE* file;
    std::size_t written = 0;
    std::size_t cap;
  } sink{out.get(), 0, limits_.maxBytes};
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(
      curl, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* context) {
        auto& s = *static_cast<Sink*>(context);
        const std::size_t bytes = size * count;
        if (s.written + bytes > s.cap) return std::size_t{0};
        s.written += bytes;
        return std::fwrite(data, 1, bytes, s.file);
      });
  const CURLcode result = curl_easy_perform(curl);
  const bool flushed = std::fflush(out.get()) == 0;
  out.reset();
  std::error_code ignored;
  if (result != CURLE_OK || !flushed) {
    std::filesystem::remove(partial, ignored);
    switch (result) {
      case CURLE_OPERATION_TIMEDOUT:
      case CURLE_FILESIZE_EXCEEDED:
      case CURLE_WRITE_ERROR: return vast_error::kMediaTimeout;
      default: return vast_error::kMediaNotFound;
    }
  }
  std::filesystem::rename(partial, file, ignored);
  return ignored ? vast_error::kMediaNotFound : vast_error::kNone;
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
