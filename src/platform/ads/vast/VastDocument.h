#pragma once
// One VAST document (2.0 to 4.2) as it was written, before any wrapper is followed: its ads in
// order, each an InLine or a Wrapper, with what each creative says. Reading it is all this does;
// VastResolver follows the wrappers, merges and chooses.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/vast/VastAd.h"

namespace engine {

// A progress or skip offset as written: "00:00:05.000", "25%", or absent.
struct VastOffset {
  double value = 0;
  bool percent = false;
  // In seconds of an ad lasting `durationSeconds`.
  double Seconds(double durationSeconds) const { return percent ? durationSeconds * value / 100.0 : value; }
};

// A tracking event as written, its offset not yet turned into seconds (a wrapper does not know
// the duration of the ad it leads to).
struct VastRawTracking {
  std::string event;
  std::string url;
  std::optional<VastOffset> offset;
};

struct VastDocumentAd {
  std::string id;
  int sequence = 0;  // 0: a stand-alone ad
  bool wrapper = false;

  // Wrapper only. Absent attributes take VAST's defaults (follow on; fall back on).
  std::string adTagUri;
  bool followAdditionalWrappers = true;
  bool fallbackOnNoAd = true;

  std::string adSystem;
  std::string title;
  std::vector<std::string> impressions;
  std::vector<std::string> errors;
  std::vector<VastRawTracking> tracking;  // the linear creative's
  std::vector<std::string> clickTrackers;

  // InLine: the first linear creative.
  bool hasLinear = false;
  std::optional<double> durationSeconds;
  std::optional<VastOffset> skipOffset;
  std::string clickThrough;
  std::vector<VastMediaFile> mediaFiles;
  // NonLinear and Companion stills with a static resource, in document order.
  std::vector<VastStaticImage> stills;
  std::vector<VastVerification> verifications;
};

struct VastDocument {
  std::string version;
  std::vector<VastDocumentAd> ads;
  std::vector<std::string> errors;  // the root's own <Error>: the addresses for "no ad"
};

struct VastParseResult {
  int error = vast_error::kNone;  // 100 not XML, 101 not VAST, 102 a version we do not read
  std::string reason;             // for the log
  VastDocument document;
};

// "00:00:05", "00:00:05.250", "01:02:03.5". Nothing for text of another shape.
std::optional<double> ParseVastTime(std::string_view text);
// A VAST time or a percent ("25%"); nothing for anything else.
std::optional<VastOffset> ParseVastOffset(std::string_view text);

VastParseResult ParseVastDocument(std::string_view xml);

}  // namespace engine
