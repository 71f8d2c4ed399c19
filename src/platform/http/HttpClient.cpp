/*
 * Fetches a URL with a blocking GET and returns its body, or an empty string after logging a
 * warning. Get initialises libcurl, parses the URL, checks the scheme and, for files, the file
 * type, then sets up one transfer and judges its outcome. During the transfer libcurl hands data
 * to Collect, which fills a Body on Get's stack and enforces the size limit.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <memory>

#include "platform/http/Curl.h"
#include "platform/system/DebugLog.h"

namespace engine {
namespace {

using libcurl::EasyCleanup;
using libcurl::UrlCleanup;

struct Body {
  std::string text;
  bool tooLarge = false;
};

// Returning less than was offered makes libcurl abort the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // The stored text never exceeds the limit, so the subtraction cannot wrap, whereas adding the
  // sizes first could overflow.
  if (bytes > HttpClient::kMaxBodyBytes - body.text.size()) {
    body.tooLarge = true;
    return 0;
  }
  body.text.append(data, bytes);
  return bytes;
}

// URLs go into the log; keep each warning on one printable line.
std::string Printable(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    // A newline, 0x0a, becomes '?', and so does each byte of a non-ASCII character.
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  return out;
}

// libcurl opens a file:// path with a blocking open() and read() that no time-out bounds, so a
// FIFO or a device there would hang the start for good: only regular files are fetched.
std::string FileRefusal(CURLU* url) {
  char* path = nullptr;
  // Decoded, so that "%20" in the URL is looked up as a space in the file name.
  if (curl_url_get(url, CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK || !path) return "no path";
  struct stat info {};
  const bool found = ::stat(path, &info) == 0;
  curl_free(path);
  // A missing path is not refused here; the transfer itself fails and reports it.
  if (found && !S_ISREG(info.st_mode)) return "not a regular file";
  return {};
}

}  // namespace

HttpClient::HttpClient(DebugLog& log, std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout)
    : log_(log), connectTimeout_(connectTimeout), totalTimeout_(totalTimeout) {}

void HttpClient::Warn(std::string_view url, std::string_view reason) const {
  log_.Warning("HTTP GET " + Printable(url) + " failed: " + std::string(reason));
}

// An empty result can also be a successful fetch of an empty body; only the log tells the two
// apart.
std::string HttpClient::Get(std::string_view url) const {
  if (const CURLcode init = libcurl::InitOnce(); init != CURLE_OK) {
    Warn(url, curl_easy_strerror(init));
    return {};
  }

  // Parsed once and handed to libcurl as it is, so the scheme checked is the scheme fetched.
  const std::unique_ptr<CURLU, UrlCleanup> parsed(curl_url());
  // An embedded NUL would cut the string at c_str(), so a shorter URL than the given one would be
  // parsed. The flag lets unknown schemes parse, so that the check below can name them in its
  // warning.
  if (!parsed || url.find('\0') != std::string_view::npos ||
      curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    Warn(url, "malformed URL");
    return {};
  }
  const std::string scheme = libcurl::UrlPart(parsed.get(), CURLUPART_SCHEME);
  const bool remote = scheme == "http" || scheme == "https";
  if (!remote && scheme != "file") {
    Warn(url, "scheme \"" + Printable(scheme) + "\" is not allowed");
    return {};
  }

  if (scheme == "file") {
    if (const std::string refusal = FileRefusal(parsed.get()); !refusal.empty()) {
      Warn(url, refusal);
      return {};
    }
  }

  const std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
  if (!easy) {
    Warn(url, "no transfer handle");
    return {};
  }
  Body body;
  char error[CURL_ERROR_SIZE] = {};
  CURL* const handle = easy.get();
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
  // The handle uses this object without copying it; parsed is declared before easy and so is
  // destroyed after it.
  curl_easy_setopt(handle, CURLOPT_CURLU, parsed.get());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // Leaves out file, so a remote server cannot redirect the fetch to a local path.
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectTimeout_.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(totalTimeout_.count()));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // signals would reach other threads' transfers
  // Stops early when the size is known in advance; Collect covers bodies whose length is not
  // announced.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxBodyBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);

  const CURLcode result = curl_easy_perform(handle);
  // Tested before the general failure, because an abort by Collect would otherwise be reported as
  // a plain write error.
  if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    Warn(url, "body larger than " + std::to_string(kMaxBodyBytes) + " bytes");
    return {};
  }
  if (result != CURLE_OK) {
    // The buffer can stay empty on failure, in which case the generic text for the code is used.
    Warn(url, Printable(error[0] ? error : curl_easy_strerror(result)));
    return {};
  }
  // A file transfer has no HTTP status and would read as 0, failing the range test.
  if (remote) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
      Warn(url, "HTTP status " + std::to_string(status));
      return {};
    }
  }
  // A member of a local is not moved implicitly on return; without std::move the whole body would
  // be copied.
  return std::move(body.text);
}

}  // namespace engine
