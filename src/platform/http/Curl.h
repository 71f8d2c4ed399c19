#pragma once
// What the engine's libcurl users (the HTTP fetch, the analytics post) share: the process's one
// global initialisation, owners that free libcurl's handles, and reading a part of a parsed URL.

#include <curl/curl.h>

#include <string>

namespace engine::libcurl {

// libcurl's global set-up, once for the process: every call gives the first call's result.
CURLcode InitOnce();

struct EasyCleanup {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct UrlCleanup {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

// One part of a parsed URL (its scheme, host, user, ...), empty when it has none.
std::string UrlPart(CURLU* url, CURLUPart part);

}  // namespace engine::libcurl
