#pragma once
// A blocking HTTP GET for small text documents (the ad configuration).
//
// Only http, https and file URLs are fetched; redirects may only lead to http or https, so a remote
// server cannot point the game at a local file. Every failure gives the empty text and one warning
// line that names the URL and the reason, never the body.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class DebugLog;

class HttpClient {
 public:
  // Long enough for a slow mobile network; short enough that a dead server does not stall the boot
  // scene for long, since the download blocks the main thread.
  static constexpr std::chrono::milliseconds kConnectTimeout{5000};
  static constexpr std::chrono::milliseconds kTotalTimeout{10000};
  static constexpr long kMaxRedirects = 3;
  // The documents are a few kilobytes; anything far larger is not one of them.
  static constexpr std::size_t kMaxBodyBytes = std::size_t{1} << 20;

  explicit HttpClient(DebugLog& log, std::chrono::milliseconds connectTimeout = kConnectTimeout,
                      std::chrono::milliseconds totalTimeout = kTotalTimeout);

  // The body of a 2xx answer (or the file's contents), or the empty text on any failure.
  // Safe to call from several threads at once.
  std::string Get(std::string_view url) const;

 private:
  void Warn(std::string_view url, std::string_view reason) const;

  DebugLog& log_;
  std::chrono::milliseconds connectTimeout_;
  std::chrono::milliseconds totalTimeout_;
};

}  // namespace engine
