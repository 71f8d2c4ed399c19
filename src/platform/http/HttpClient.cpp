/*
 * Wraps Fetch with this client's time, size and redirect limits, and turns a failure into a logged
 * warning and an empty string, so callers can't tell a failure from an empty body by the result.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/HttpFetch.h"
#include "platform/system/DebugLog.h"

namespace engine {

HttpClient::HttpClient(DebugLog& log, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout)
    : log_(log), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {}

void HttpClient::Warn(std::string_view url, std::string_view reason) const {
  log_.Warning("HTTP GET " + PrintableUrl(url) + " failed: " + std::string(reason));
}

std::string HttpClient::Get(std::string_view url) const {
  FetchLimits limits;
  limits.connectTimeout = connectTimeout_;
  limits.totalTimeout = totalTimeout_;
  limits.maxBytes = kMaxBodyBytes;
  limits.maxRedirects = kMaxRedirects;
  FetchResult result = Fetch(url, limits);
  if (!result.ok) {
    Warn(url, result.failure);
    return {};
  }
  // A member of a local isn't moved implicitly on return, so std::move avoids copying the body.
  return std::move(result.body);
}

}  // namespace engine
