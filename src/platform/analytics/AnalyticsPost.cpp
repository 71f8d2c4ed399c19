/*
 * Posts a JSON body to a web service with libcurl and reports whether it was accepted. PostJson
 * blocks its caller: it checks the address, sets up one transfer and drives it through a multi
 * handle, which lets it ask `abort` between steps. IsServiceUrl and RedactedUrl use the same
 * parser, one to check an address and the other to make it fit to print.
 */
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

// The service's answer body is not read: only its status matters, and it is not logged.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*) { return size * count; }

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

std::string RedactedUrl(std::string_view url) {
  const auto parsed = Parse(url);
  if (!parsed) return "(an address that cannot be read)";
  const bool secret =
      !UrlPart(parsed.get(), CURLUPART_USER).empty() || !UrlPart(parsed.get(), CURLUPART_PASSWORD).empty();
  // One mark stands for the user name and password together, so user:pw@host/a?k=1 is shown as
  // ***@host/a. Passing null removes a part.
  curl_url_set(parsed.get(), CURLUPART_USER, secret ? "***" : nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_PASSWORD, nullptr, 0);
  curl_url_set(parsed.get(), CURLUPART_QUERY, nullptr, 0);  // tokens travel in queries too
  curl_url_set(parsed.get(), CURLUPART_FRAGMENT, nullptr, 0);
  const std::string shown = UrlPart(parsed.get(), CURLUPART_URL);
  return shown.empty() ? "(an address that cannot be read)" : shown;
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
  // libcurl does not copy the header list, so this owner has to live until the transfer is over.
  const std::unique_ptr<curl_slist, ListCleanup> headerList(headers);

  char error[CURL_ERROR_SIZE] = {};
  CURL* const handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(handle, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed, so a 302 ends as a failure with its status, and the body goes to
  // no other address.
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.data());
  // The explicit size sends the whole body even if it holds zero bytes. libcurl does not copy the
  // body either; it stays valid because this call blocks.
  curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  curl_easy_setopt(handle, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  // Keeps libcurl from using signals for its timeouts, which is not safe in a program with several
  // threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Discard);

  curl_multi_add_handle(multi.get(), handle);
  int running = 1;
  bool aborted = false;
  while (running > 0) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running == 0) break;
    // Asked after the first step, so the transfer has begun even if `abort` is true from the
    // start. An empty function means it cannot be stopped.
    if (abort && abort()) {
      aborted = true;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
  }
  CURLcode result = CURLE_OK;
  int left = 0;
  // The running count only tells that the transfer has ended; how it ended comes in its done
  // message.
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) result = message->data.result;
  curl_multi_remove_handle(multi.get(), handle);

  if (aborted) {
    outcome.failure = "stopped while the game was leaving";
    return outcome;
  }
  if (result != CURLE_OK) {
    // The buffer holds the more detailed text but may be empty, and then the general text for the
    // code is used.
    outcome.failure = error[0] ? error : curl_easy_strerror(result);
    return outcome;
  }
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &outcome.status);
  outcome.accepted = outcome.status >= 200 && outcome.status <= 299;
  if (!outcome.accepted) outcome.failure = "HTTP status " + std::to_string(outcome.status);
  return outcome;
}

}  // namespace engine
