#pragma once
// From an ad tag to one playable ad: fetch the tag's document, follow its Wrapper chain (at most
// `maxWrappers` deep, never a URL twice, honouring followAdditionalWrappers and fallbackOnNoAd),
// merge every wrapper's impressions, error addresses, tracking events and click trackers into the
// inline ad's, and choose its media file. Blocking: run on a worker thread.
//
// A document with no ad is a no-fill. Every failure names its VAST error code and the Error
// addresses that are owed it (the wrappers' above the failure and the failing ad's own); the
// caller sends those pings. Ads of a document are tried in order (a buffet): when one fails, the
// next is tried, except after a wrapper that found no ad and said fallbackOnNoAd="false".

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/vast/VastAd.h"
#include "platform/ads/vast/VastMediaChoice.h"
#include "platform/http/HttpFetch.h"

namespace engine {

struct VastResolveOptions {
  VastMediaSupport media;
  int maxWrappers = 5;
  // Banners: the ad is its NonLinear or Companion still, the one nearest this size.
  bool wantStill = false;
  int stillWidth = 0;
  int stillHeight = 0;
  // Fetches one document; `allowFile` is false once a document came from the network.
  std::function<FetchResult(const std::string& url, bool allowFile)> fetch;
};

// Error addresses owed one code. `local`: they came from local documents (file:// allowed).
struct VastErrorPing {
  int code = vast_error::kUndefined;
  std::vector<std::string> urls;
  std::string assetUri;
  bool local = false;
};

struct VastResolution {
  int error = vast_error::kNone;  // kNone: `ad` is ready to be prepared and shown
  bool noFill = false;            // the server had no ad for the tag (error is then 303)
  std::string reason;             // for the log
  VastAd ad;
  std::vector<VastErrorPing> errorPings;  // to send now, in order
};

VastResolution ResolveVastTag(const std::string& tagUrl, const VastResolveOptions& options);

}  // namespace engine
