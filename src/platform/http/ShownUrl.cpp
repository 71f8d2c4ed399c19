/*
 * Parses an address, strips its private parts on the parsed handle and has libcurl put the rest
 * together again, so no hand-written text search decides where a password ends.
 */
#include "platform/http/ShownUrl.h"

#include <curl/curl.h>

#include <memory>

#include "platform/http/Curl.h"

namespace engine {

std::string RedactedUrl(std::string_view url) {
  constexpr const char* kUnreadable = "(an address that cannot be read)";
  const std::unique_ptr<CURLU, libcurl::UrlCleanup> parsed(curl_url());
  if (!parsed || url.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return kUnreadable;
  // Must be read before the parts are cleared; either one alone is enough to show the mark.
  const bool secret = !libcurl::UrlPart(parsed.get(), CURLUPART_USER).empty() ||
                      !libcurl::UrlPart(parsed.get(), CURLUPART_PASSWORD).empty();
  // A null value removes a part, so an address without credentials gains no "***".
  curl_url_set(parsed.get(), CURLUPART_USER, secret ? "***" : nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_OPTIONS, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_QUERY, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_FRAGMENT, nullptr, 0);
  const std::string shown = libcurl::UrlPart(parsed.get(), CURLUPART_URL);
  return shown.empty() ? kUnreadable : shown;
}

}  // namespace engine
