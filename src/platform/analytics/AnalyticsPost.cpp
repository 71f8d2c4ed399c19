#include "platform/analytics/AnalyticsPost.h"

#include <curl/curl.h>

#include <memory>

#include "platform/http/Curl.h"

namespace engine {
namespace {

using libcurl::EasyCleanup;
using libcurl::UrlCleanup;
using libcurl::UrlPart;

// The longest wait between two checks of `abort`, so a stop is noticed soon even when the network
// is silent.
constexpr int kPollMilliseconds = 20;

struct MultiCleanup {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Only the service's status matters, and it is not logged: once a 2xx status has come with its
// headers the transfer ends there, so an answer whose body never finishes is not taken for a failure
// (and the batch sent again). Returning less than was offered makes libcurl stop.
std::size_t HeaderLine(char* text, std::size_t size, std::size_t count, void* user) {
  const std::size_t bytes = size * count;
  const bool endOfHeaders = bytes <= 2 && (bytes == 0 || text[0] == '\r' || text[0] == '\n');
  long status = 0;
  curl_easy_getinfo(static_cast<CURL*>(user), CURLINFO_RESPONSE_CODE, &status);
  return endOfHeaders && status >= 200 && status <= 299 ? 0 : bytes;
}
std::size_t Discard(char*, std::size_t, std::size_t, void*) { return 0; }

std::unique_ptr<CURLU, UrlCleanup> Parse(std::string_view url) {
  std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
  // A zero byte would end the C string early, and a shorter address than the one given would be
  // parsed. With no flags set, an address without a scheme is refused as well.
  if (!parsed || url.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
    return nullptr;
  return parsed;
}

}  // namespace

bool IsServiceUrl(std::string_view url) {
  const auto parsed = Parse(url);
  if (!parsed) return false;
  const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
  return (scheme == "http" || scheme == "https") && !UrlPart(parsed.get(), CURLUPART_HOST).empty();
}

PostOutcome PostJson(std::string_view url, const std::string& body, const std::string& userAgent,
                     const PostLimits& limits, const std::function<bool()>& abort) {
  PostOutcome outcome;
  if (libcurl::InitOnce() != CURLE_OK) {
    outcome.failure = "libcurl did not start";
    return outcome;
  }
  const auto parsed = Parse(url);
  const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
  const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
  if (!parsed || !IsServiceUrl(url)) {
    outcome.failure = "not an http or https address";
    return outcome;
  }
  if (!easy || !multi) {
    outcome.failure = "no transfer handle";
    return outcome;
  }
  curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
  headers = curl_slist_append(headers, "Expect:");  // no 100-continue round trip for a small body
  const std::unique_ptr<curl_slist, ListCleanup> headerList(headers);

  char error[CURL_ERROR_SIZE] = {};
  CURL* const handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HeaderLine);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, handle);

  curl_multi_add_handle(multi.get(), handle);
  int running = 1;
  bool aborted = false;
  while (running > 0) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    if (abort && abort()) {
      aborted = true;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
  }
  CURLcode result = CURLE_OK;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  curl_multi_remove_handle(multi.get(), handle);

  // A status that came is the service's answer, however the transfer ended after it.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
  outcome.accepted = outcome.status >= 200 && outcome.status <= 299;
  if (outcome.accepted) return outcome;
  if (aborted) {
    outcome.failure = "stopped while the game was leaving";
    return outcome;
  }
  if (result != CURLE_OK) {
    outcome.failure = error[0] ? error : curl_easy_strerror(result);
    return outcome;
  }
  if (!outcome.accepted) outcome.failure = "HTTP status " + std::to_string(outcome.status);
  return outcome;
}

}  // namespace engine
