/*
 * Runs one blocking GET by driving a libcurl multi handle in a loop on the calling thread. Fetch
 * parses and vets the URL before creating any transfer handle, then lets libcurl push the data
 * into Collect, which shares a Transfer record with it. That record tells Fetch whether the size
 * limit or the reader cut the transfer short, which libcurl's own result code does not
 * distinguish. The address helpers rest on the same URL parser, and Fetch passes its failure texts
 * through PrintableUrl where they may carry foreign text.
 */
#include "platform/http/HttpFetch.h"

#include "platform/http/ShownUrl.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/http/Curl.h"

namespace engine {
namespace {

using libcurl::EasyCleanup;
using libcurl::UrlCleanup;

// The longest one wait lasts, and so roughly how late a request to abort can be noticed while the
// network is silent; socket activity ends the wait sooner.
constexpr int kPollMilliseconds = 20;

struct MultiCleanup {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

// Lives on Fetch's stack and refers to Fetch's own arguments, so it must not outlive that call.
struct Transfer {
  const FetchLimits& limits;
  const std::function<bool(std::string_view)>& onData;
  std::string body;
  std::size_t received = 0;
  bool tooLarge = false;
  bool stoppedByReader = false;
};

// Returning less than was offered makes libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Subtracting keeps the test free of overflow, as `received` never exceeds `maxBytes`. With a
  // limit of 100 and 90 received, 10 more bytes fit exactly and 11 end the transfer, none of them
  // kept.
  if (bytes > transfer.limits.maxBytes - transfer.received) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.received += bytes;
  if (!transfer.onData) {
    transfer.body.append(data, bytes);
    return bytes;
  }
  if (transfer.onData(std::string_view(data, bytes))) return bytes;
  // libcurl reports a write error for this and for an oversized body alike; the flag keeps the two
  // apart.
  transfer.stoppedByReader = true;
  return 0;
}

// libcurl opens a file:// path with a blocking open() and read() that no time-out bounds, so a
// FIFO or a device there would hang the fetch for good: only regular files are fetched.
std::string FileRefusal(CURLU* url) {
  char* path = nullptr;
  // Decoded, so that "%20" is looked up as the space it stands for.
  if (curl_url_get(url, CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK || !path) return "no path";
  struct stat info {};
  const bool found = ::stat(path, &info) == 0;
  curl_free(path);
  // A missing file passes here: libcurl then fails to open it, and Fetch reports that as invalid
  // too.
  if (found && !S_ISREG(info.st_mode)) return "not a regular file";
  return {};
}

FetchResult Invalid(std::string failure) {
  FetchResult result;
  result.invalid = true;
  result.failure = std::move(failure);
  return result;
}

}  // namespace

std::string PrintableUrl(std::string_view url) {
  // Credentials, queries and fragments never reach a log: the one parser of addresses shows them.
  // Text it cannot read as an address is shown as it is, unless it could hold one of those.
  std::string out = RedactedUrl(url);
  // Getting the placeholder back means the text did not parse, as with a plain libcurl error
  // message, which is worth showing whole.
  if (out == RedactedUrl("") && url.find_first_of("@?#") == std::string_view::npos) out = url;
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return out;
}

std::string AbsoluteUrl(std::string_view base, std::string_view reference) {
  const auto colon = reference.find(':');
  const auto schemeEnd =
      reference.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-");
  if (colon != std::string_view::npos && colon > 0 && schemeEnd == colon) return std::string(reference);
  const std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
  // c_str() would silently cut the text at a NUL, so such input is refused.
  if (!url || base.find('\0') != std::string_view::npos || reference.find('\0') != std::string_view::npos) return {};
  if (curl_url_set(url.get(), CURLUPART_URL, std::string(base).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
      curl_url_set(url.get(), CURLUPART_URL, std::string(reference).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return {};
  return libcurl::UrlPart(url.get(), CURLUPART_URL);
}

FetchResult Fetch(std::string_view url, const FetchLimits& limits, const std::function<bool()>& abort,
                  const std::function<bool(std::string_view chunk)>& onData) {
  if (const CURLcode init = libcurl::InitOnce(); init != CURLE_OK) {
    FetchResult result;
    result.failure = curl_easy_strerror(init);
    return result;
  }

  // Parsed once and handed to libcurl as it is, so the scheme checked is the scheme fetched.
  const std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
  if (!parsed || url.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return Invalid("malformed URL");
  const std::string scheme = libcurl::UrlPart(parsed.get(), CURLUPART_SCHEME);
  const bool remote = scheme == "http" || scheme == "https";
  if (!remote && !(scheme == "file" && limits.allowFile))
    return Invalid("scheme \"" + PrintableUrl(scheme) + "\" is not allowed");
  if (scheme == "file")
    if (const std::string refusal = FileRefusal(parsed.get()); !refusal.empty()) return Invalid(refusal);

  const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
  // Declared after the easy handle and so destroyed before it.
  const std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
  if (!easy || !multi) {
    FetchResult result;
    result.failure = "no transfer handle";
    return result;
  }
  Transfer transfer{limits, onData, {}, 0, false, false};
  // libcurl writes here during the transfer, so it must stay alive until then; left empty, the
  // generic text for the code is used instead.
  char error[CURL_ERROR_SIZE] = {};
  CURL* const handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  // libcurl reads this handle rather than copying it, so `parsed` has to live as long as the
  // transfer.
  curl_easy_setopt(handle, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, limits.allowFile ? "http,https,file" : "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
  if (limits.lowSpeedBytes > 0) {
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytes);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
  }
  if (!limits.userAgent.empty()) curl_easy_setopt(handle, CURLOPT_USERAGENT, limits.userAgent.c_str());
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // signals would reach other threads' transfers
  // Refuses at once when the size is announced in advance; Collect catches bodies whose length is
  // not known beforehand.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);

  curl_multi_add_handle(multi.get(), handle);
  int running = 1;
  bool aborted = false;
  while (running > 0) {
    // Leaving before `abort` is asked means a transfer that has just finished is not reported as
    // stopped.
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK || running == 0) break;
    if (abort && abort()) {
      aborted = true;
      break;
    }
    curl_multi_poll(multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
  }
  CURLcode code = CURLE_OK;
  int left = 0;
  // The transfer's own result arrives only as a message on the multi handle; `running` says merely
  // that it ended.
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  curl_multi_remove_handle(multi.get(), handle);

  FetchResult result;
  if (remote) curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
  // Tested before `code`: an aborted transfer left no message, so its code still reads CURLE_OK,
  // and a reader's stop would look like a write error.
  if (aborted || transfer.stoppedByReader) {
    result.stopped = true;
    result.failure = "stopped";
    return result;
  }
  if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.tooLarge = true;
    result.failure = "body larger than " + std::to_string(limits.maxBytes) + " bytes";
    return result;
  }
  if (code != CURLE_OK) {
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    result.invalid = !remote;  // a local file that cannot be read will not become readable by waiting
    result.failure = PrintableUrl(error[0] ? error : curl_easy_strerror(code));
    return result;
  }
  // A redirect that was not followed, with `maxRedirects` at 0, ends here as a failure with its
  // 3xx status.
  if (remote && (result.status < 200 || result.status > 299)) {
    result.failure = "HTTP status " + std::to_string(result.status);
    return result;
  }
  result.ok = true;
  // Empty when `onData` took the chunks.
  result.body = std::move(transfer.body);
  return result;
}

}  // namespace engine
