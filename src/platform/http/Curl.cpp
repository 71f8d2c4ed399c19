/*
 * Wraps libcurl's global initialisation and the copying of URL parts into strings.
 */
#include "platform/http/Curl.h"

#include <mutex>

namespace engine::libcurl {

CURLcode InitOnce() {
  static std::once_flag once;
  static CURLcode result = CURLE_OK;
  // Concurrent first callers wait here until result is written.
  std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
  return result;
}

std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string copy(text);
  // libcurl allocated text, so curl_free must release it.
  curl_free(text);
  return copy;
}

}  // namespace engine::libcurl
