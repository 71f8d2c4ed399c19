#pragma once
// One ad as an ad server answered it over VAST: the inline ad, with everything the wrappers in
// front of it added (their impressions, error addresses, tracking events and click trackers)
// already merged in. The VAST client (VastClient) fills it on its worker thread; the player side
// (media download, overlay, timeline) only reads it and reports what the viewer saw through an
// AdEventSink. Every URL is kept as the server wrote it, macros and all: the tracker fills the
// macros at the moment it fires.
//
// Errors travel as VAST error codes (VastErrorCode): 0 is success, anything else is the code the
// Error addresses receive and the reason the load failed.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The VAST error codes the client and the player report.
namespace vast_error {
inline constexpr int kNone = 0;
inline constexpr int kXmlParse = 100;
inline constexpr int kSchema = 101;
inline constexpr int kVersion = 102;
inline constexpr int kTraffickingNotExpected = 200;
inline constexpr int kWrapperGeneral = 300;
inline constexpr int kWrapperTimeout = 301;
inline constexpr int kWrapperLimit = 302;  // too many wrappers, or a loop
inline constexpr int kNoAdAfterWrapper = 303;
inline constexpr int kLinearGeneral = 400;
inline constexpr int kMediaNotFound = 401;  // a media file that cannot be fetched (404, refused)
inline constexpr int kMediaTimeout = 402;   // a media file too slow to arrive
inline constexpr int kMediaUnsupported = 403;
inline constexpr int kMediaDisplay = 405;  // fetched but could not be played
inline constexpr int kNonLinearGeneral = 500;
inline constexpr int kNonLinearFetch = 502;
inline constexpr int kNonLinearUnsupported = 503;
inline constexpr int kCompanionGeneral = 600;
inline constexpr int kUndefined = 900;
}  // namespace vast_error

enum class VastCreativeKind {
  Linear,  // a video with a duration and a timeline
  Static,  // a still image (an interstitial or app-open still, a banner)
};

struct VastMediaFile {
  std::string url;
  std::string type;  // MIME type: "video/mp4", "video/webm", "image/png", "image/jpeg"
  int width = 0;
  int height = 0;
  int bitrateKbps = 0;   // 0 when the document gives none
  std::string codec;     // as the document gives it ("avc1.42E01E", "vp9"), often empty
  std::string delivery;  // "progressive" or "streaming"
};

// A `<Tracking event="...">` entry. `offsetSeconds` is set for "progress" events only (an
// offset given in percent is already turned into seconds of the ad's duration).
struct VastTrackingEvent {
  std::string event;  // VAST's own spelling: "start", "firstQuartile", "closeLinear", ...
  std::string url;
  std::optional<double> offsetSeconds;
};

// A NonLinear or Companion StaticResource: what a banner shows, or a still ad's picture.
struct VastStaticImage {
  std::string url;
  std::string type;  // "image/png", "image/jpeg"
  int width = 0;
  int height = 0;
  std::string clickThrough;
  std::vector<std::string> clickTrackers;
  std::vector<std::string> creativeViewTrackers;
};

// An `<AdVerifications>` entry: kept and passed on, never run.
struct VastVerification {
  std::string vendor;
  std::string resourceUrl;
  std::string apiFramework;
  std::string parameters;
};

struct VastAd {
  std::string id;       // the inline ad's `id`
  std::string version;  // the inline document's VAST version, "2.0" ... "4.2"
  std::string adSystem;
  std::string title;
  VastCreativeKind kind = VastCreativeKind::Linear;

  // The media file chosen for this build and window; `mediaAlternatives` are the other playable
  // ones, best first, to try when the chosen one cannot be fetched.
  VastMediaFile media;
  std::vector<VastMediaFile> mediaAlternatives;
  // Set by the media side once the chosen file is in the cache folder (empty before).
  std::string localMediaPath;

  double durationSeconds = 0;  // 0 for a still without a given duration
  // When the viewer may skip (a percent offset is already in seconds); none: not skippable.
  std::optional<double> skipOffsetSeconds;

  std::string clickThrough;                 // where "Learn more" leads (may be empty)
  std::vector<std::string> clickTrackers;   // every wrapper's and the inline ad's
  std::vector<std::string> impressions;     // every wrapper's and the inline ad's
  std::vector<std::string> errors;          // every wrapper's and the inline ad's
  std::vector<VastTrackingEvent> tracking;  // every wrapper's and the inline ad's, in document order

  std::optional<VastStaticImage> companion;  // a NonLinear or Companion still, when there is one
  std::vector<VastVerification> verifications;

  // The wrapper chain's tag URLs, the first request first (the inline document's own is last).
  std::vector<std::string> chain;
  // Every document of the chain was a local file (the bundled test tags, a file:// --ad-tag): only
  // then may its media and trackers be file:// URLs too. A remote server never reads local files.
  bool local = false;

  bool skippable() const { return skipOffsetSeconds.has_value(); }
  bool SkippableAt(double playheadSeconds) const { return skippable() && playheadSeconds >= *skipOffsetSeconds; }
  // The URLs of every tracking event named `event` (progress events included, in their order).
  std::vector<std::string> TrackingUrls(std::string_view event) const;
};

// What the viewer saw, as the player side reports it. Names match VAST's tracking events.
enum class AdEvent {
  Impression,  // the first frame (or the still) is on screen
  CreativeView,
  Start,
  FirstQuartile,
  Midpoint,
  ThirdQuartile,
  Complete,
  Pause,   // window minimised or focus lost
  Resume,  // back again
  Mute,
  Unmute,
  Skip,   // the viewer pressed Skip
  Close,  // the viewer closed the ad (close and closeLinear trackers)
  Click,  // "Learn more": the click trackers; the player opens the click-through itself
};

// VAST's spelling of `event` ("firstQuartile" ...); "impression" and "click" for the two that are
// not tracking events.
std::string_view AdEventName(AdEvent event);

// The player side's way back: report each event as it happens, on the main thread. Calls return
// at once (the pings go out from a persistent queue on its own thread). Once-only events
// (impression, start, the quartiles, complete, skip, close) are fired at most once per ad
// whatever the player reports; pause/resume, mute/unmute and clicks fire each time.
class AdEventSink {
 public:
  virtual ~AdEventSink() = default;
  virtual void Fire(AdEvent event) = 0;
  // The ad's playhead moved to `seconds`: "progress" offsets it passed fire, [ADPLAYHEAD] follows.
  virtual void Playhead(double seconds) = 0;
  // The ad could not be played (a VAST error code, 400-series for media): the Error addresses
  // are called with it. The ad then ends.
  virtual void Error(int vastErrorCode) = 0;
  // The ad has left the screen, whichever way: last call, once. A rewarded ad pays out if
  // Complete was reported before it.
  virtual void Ended() = 0;
};

// The media side's part of a load, run on the VAST client's worker thread once the document has
// resolved: fetch `ad.media` (or, failing that, an alternative, moving it into `media`) into the
// cache folder, probe it, and set `ad.localMediaPath`. Returns vast_error::kNone when the ad can
// be shown at once, else the error code to report (401 not found, 402 too slow, 403 unsupported,
// 405 unplayable). May block, within bounded time limits of its own; gives up (any error code)
// as soon as `stop` answers true (the game is leaving), which it asks every few tens of ms.
class AdMediaPreparer {
 public:
  virtual ~AdMediaPreparer() = default;
  virtual int Prepare(VastAd& ad, const std::function<bool()>& stop) = 0;
};

}  // namespace engine
