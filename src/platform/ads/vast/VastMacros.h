#pragma once
// VAST's macros: the bracketed names an ad server writes into its URLs ("[ERRORCODE]",
// "[TIMESTAMP]", ...), replaced by the values of the moment a URL is requested. Every value is
// percent-encoded. Macros that would carry something about the player or the device ([DEVICEIP],
// [IFA], [LATLONG], [DEVICEUA], [PAGEURL], ...) get "-1", VAST's "not given"; names this list does
// not know stay as written.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct VastMacroValues {
  std::optional<int> errorCode;      // [ERRORCODE]; only Error addresses carry one
  std::string assetUri;              // [ASSETURI]: the media file being played
  std::optional<double> adPlayhead;  // [ADPLAYHEAD], [CONTENTPLAYHEAD] (the game has no content video)
  bool personalised = false;         // [LIMITADTRACKING] 0 when true, 1 when not; [GDPRCONSENT] "1"/"0"
  double utcSeconds = 0;             // [TIMESTAMP], ISO 8601 in UTC with milliseconds
  std::uint32_t cacheBuster = 0;     // [CACHEBUSTING], written as eight digits
};

std::string ReplaceVastMacros(std::string_view url, const VastMacroValues& values);

// "00:00:05.250", the form VAST gives playheads in.
std::string VastTimeText(double seconds);

}  // namespace engine
