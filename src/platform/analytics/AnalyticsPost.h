#pragma once
// One HTTP POST of a JSON batch to the analytics service, through libcurl, and the form of the
// service's address that may be shown in the log.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/http/ShownUrl.h"

namespace engine {

struct PostOutcome {
  bool accepted = false;  // the service answered 2xx
  long status = 0;        // the HTTP status, 0 when none came
  std::string failure;    // why it was not accepted, for the log
};

struct PostLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
};

// True for an http or https address libcurl can parse.
bool IsServiceUrl(std::string_view url);

// Blocks until the service answers, the limits run out, or `abort` returns true (checked every
// few tens of milliseconds). Redirects are not followed: a batch goes only where it was sent.
PostOutcome PostJson(std::string_view url, const std::string& body, const std::string& userAgent,
                     const PostLimits& limits, const std::function<bool()>& abort);

}  // namespace engine
