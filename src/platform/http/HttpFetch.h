#pragma once
// One HTTP(S) or file GET through libcurl that says how it went: the body or the chunks as they
// arrive, the status, whether it ran out of time, was cut off or was stopped. Blocking; call it
// from a worker thread (the engine's HttpClient wraps it for the one blocking fetch at start).
//
// Only http, https and file URLs are fetched (file only where `allowFile`), and redirects may only
// lead to http or https, so a remote server cannot point the game at a local file. Nothing is
// logged here: the caller decides what its log says.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct FetchLimits {
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{10000};
  // A transfer that stays below `lowSpeedBytes` a second for `lowSpeedTime` is given up as too
  // slow (0: no such limit).
  long lowSpeedBytes = 0;
  std::chrono::seconds lowSpeedTime{0};
  std::size_t maxBytes = std::size_t{1} << 20;
  long maxRedirects = 3;
  bool allowFile = true;
  std::string userAgent;  // empty: libcurl sends none
};

struct FetchResult {
  bool ok = false;        // 2xx (any status for file URLs), the whole body arrived
  long status = 0;        // HTTP status, 0 when none came
  bool timedOut = false;  // the time limits (or the low-speed limit) ran out
  bool tooLarge = false;  // more than `maxBytes`
  bool stopped = false;   // `abort` or `onData` ended it
  bool invalid =
      false;  // not a URL this fetches (malformed, a refused scheme, no such local file): asking again will not help
  std::string body;     // the body, unless `onData` took it
  std::string failure;  // why it did not work, for the log (never the body)
};

// `onData`, when given, receives the body as it arrives instead of `body`; returning false stops
// the transfer. `abort` is asked every few tens of milliseconds.
FetchResult Fetch(std::string_view url, const FetchLimits& limits, const std::function<bool()>& abort = {},
                  const std::function<bool(std::string_view chunk)>& onData = {});

// `reference` read against `base` as a browser would (RFC 3986): an absolute reference stays as
// it is, a relative one is taken from `base`'s folder. Empty when it cannot be read.
std::string AbsoluteUrl(std::string_view base, std::string_view reference);

// URLs go into logs and traces: as RedactedUrl shows them (no credentials, query or fragment), on
// one printable line, control and non-ASCII bytes as '?'.
std::string PrintableUrl(std::string_view url);

}  // namespace engine
