/*
 * Fills in the macros of a VAST URL in one pass from left to right. ReplaceVastMacros finds each
 * bracketed name, plain or percent-encoded, and asks ValueOf for its text, which is
 * percent-encoded before it goes into the output. ValueOf separates three cases: a value it can
 * give, a code for "not available" or "withheld", and nothing at all for unknown names, which are
 * then copied as they stand. The time helpers round to whole milliseconds before splitting, so a
 * fraction carries over into the seconds.
 */
#include "platform/ads/vast/VastMacros.h"

#include "platform/http/FileUrl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// The standard macros that would describe the player, the device or where it is: never filled.
constexpr std::array kWithheld = {"DEVICEIP",      "IFA",
                                  "IFATYPE",       "LATLONG",
                                  "DEVICEUA",      "SERVERUA",
                                  "PAGEURL",       "DOMAIN",
                                  "CLIENTUA",      "SERVERSIDE",
                                  "APPBUNDLE",     "USERIDS",
                                  "CLICKPOS",      "PLAYERSTATE",
                                  "REASON",        "MEDIAPLAYHEAD",
                                  "STOREID",       "PLAYERSIZE",
                                  "BREAKPOSITION", "ADTYPE",
                                  "UNIVERSALADID", "INVENTORYSTATE",
                                  "REGULATIONS",   "ADCOUNT",
                                  "PODSEQUENCE",   "BLOCKEDADCATEGORIES",
                                  "TRANSACTIONID", "VERIFICATIONVENDORS",
                                  "OMIDPARTNER"};

// Rounding comes first: 1.9996 becomes 2000 ms, which is second 2 and 000 ms, never a four-digit
// fraction. gmtime_r gives UTC, which the closing Z promises.
std::string Timestamp(double utcSeconds) {
  const auto millisTotal = static_cast<long long>(std::llround(utcSeconds * 1000));
  const auto whole = static_cast<std::time_t>(millisTotal / 1000);
  const int millis = static_cast<int>(millisTotal % 1000);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, millis);
  return text;
}

// The value of macro `name`, or nothing when it is not one this list knows.
std::optional<std::string> ValueOf(std::string_view name, const VastMacroValues& v) {
  // Without an error code the macro becomes "-2", unlike the "-1" used for the other missing
  // values.
  if (name == "ERRORCODE") return v.errorCode ? std::to_string(*v.errorCode) : "-2";
  if (name == "CACHEBUSTING") {
    char digits[32];
    // The remainder keeps at most eight digits and the format pads to eight: 4294967295 gives
    // "94967295" and 42 gives "00000042".
    std::snprintf(digits, sizeof digits, "%08u", static_cast<unsigned>(v.cacheBuster % 100000000u));
    return digits;
  }
  if (name == "TIMESTAMP") return Timestamp(v.utcSeconds);
  if (name == "ASSETURI") return v.assetUri.empty() ? "-1" : v.assetUri;
  if (name == "ADPLAYHEAD" || name == "CONTENTPLAYHEAD") return v.adPlayhead ? VastTimeText(*v.adPlayhead) : "-1";
  if (name == "LIMITADTRACKING") return v.personalised ? "0" : "1";
  if (name == "GDPRCONSENT") return v.personalised ? "1" : "0";
  for (const char* withheld : kWithheld)
    if (name == withheld) return "-1";
  // Nothing, unlike "-1", tells ReplaceVastMacros to leave the text alone.
  return std::nullopt;
}

}  // namespace

// Negative input counts as zero. 59.9996 rounds to 60000 ms and prints "00:01:00.000", where
// rounding the seconds alone would print 60.
std::string VastTimeText(double seconds) {
  const auto millisTotal = static_cast<long long>(std::llround(std::max(0.0, seconds) * 1000));
  const long long hours = millisTotal / 3600000, minutes = millisTotal / 60000 % 60, secs = millisTotal / 1000 % 60;
  char text[96];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", hours, minutes, secs, millisTotal % 1000);
  return text;
}

std::string ReplaceVastMacros(std::string_view url, const VastMacroValues& values) {
  std::string out;
  out.reserve(url.size());
  std::size_t at = 0;
  while (at < url.size()) {
    // A macro is [NAME], or %5BNAME%5D where the server encoded the brackets itself.
    const std::size_t open = url.find_first_of("[%", at);
    if (open == std::string_view::npos) break;
    const bool encoded = url[open] == '%';
    // A percent sign that does not begin %5B is an ordinary escape such as %20: it is copied with
    // the text before it, and the search goes on right after it.
    if (encoded && !(open + 3 <= url.size() && (url.substr(open, 3) == "%5B" || url.substr(open, 3) == "%5b"))) {
      out.append(url.substr(at, open + 1 - at));
      at = open + 1;
      continue;
    }
    const std::size_t nameStart = open + (encoded ? 3 : 1);
    // Names consist of capitals and underscores, so any other character ends the name, and "[id]"
    // is never looked up.
    std::size_t close = nameStart;
    while (close < url.size() && ((url[close] >= 'A' && url[close] <= 'Z') || url[close] == '_')) ++close;
    // The closing bracket must be in the same form as the opening one. When close is at the end of
    // the URL, substr gives an empty view and the macro counts as unclosed.
    const std::string_view closing = encoded ? url.substr(close, 3) : url.substr(close, 1);
    const bool closed = encoded ? (closing == "%5D" || closing == "%5d") : closing == "]";
    const auto value = closed ? ValueOf(url.substr(nameStart, close - nameStart), values) : std::nullopt;
    out.append(url.substr(at, open - at));
    if (value) {
      // The value goes straight to the output and is not scanned again, so brackets inside it are
      // not expanded. In "x?e=%5BERRORCODE%5D" the name runs from 7 to 16 and reading resumes at
      // 19.
      out += PercentEncoded(*value);
      at = close + closing.size();
    } else {
      // Only the opening bracket is copied and the search resumes just behind it, so in
      // "[[ERRORCODE]" the inner macro is still replaced.
      out.append(url.substr(open, nameStart - open));
      at = nameStart;
    }
  }
  out.append(url.substr(at));
  return out;
}

}  // namespace engine
