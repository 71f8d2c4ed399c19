#include "platform/ads/vast/VastResolver.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/ads/vast/VastDocument.h"

namespace engine {
namespace {

bool IsFileUrl(const std::string& url) {
  return url.size() >= 7 && std::equal(url.begin(), url.begin() + 7, "file://",
                                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// A document's relative URLs read against its own address, so bundled documents can name the
// creatives beside them wherever the game is installed.
void Absolutise(std::string& url, const std::string& base) {
  if (!url.empty()) url = AbsoluteUrl(base, url);
}
void Absolutise(std::vector<std::string>& urls, const std::string& base) {
  for (std::string& url : urls) Absolutise(url, base);
}
void Absolutise(VastDocument& document, const std::string& base) {
  Absolutise(document.errors, base);
  for (VastDocumentAd& ad : document.ads) {
    Absolutise(ad.adTagUri, base);
    Absolutise(ad.impressions, base);
    Absolutise(ad.errors, base);
    Absolutise(ad.clickTrackers, base);
    Absolutise(ad.clickThrough, base);
    for (VastRawTracking& t : ad.tracking) Absolutise(t.url, base);
    for (VastMediaFile& m : ad.mediaFiles) Absolutise(m.url, base);
    for (VastStaticImage& still : ad.stills) {
      Absolutise(still.url, base);
      Absolutise(still.clickThrough, base);
      Absolutise(still.clickTrackers, base);
      Absolutise(still.creativeViewTrackers, base);
    }
    for (VastVerification& v : ad.verifications) Absolutise(v.resourceUrl, base);
  }
}

// What the chain above the document being read has gathered.
struct Chain {
  std::vector<std::string> urls;                // every tag URL requested so far, the first first
  std::vector<const VastDocumentAd*> wrappers;  // the wrappers followed, the outermost first
  bool local = true;                            // every document so far was a local file
  bool mayFollowWrappers = true;                // the last wrapper allowed another one
};

class Resolver {
 public:
  Resolver(const VastResolveOptions& options, VastResolution& out) : options_(options), out_(out) {}

  // Resolves `url`; on failure `out_.error` says why. Documents stay alive in `documents_` so the
  // chain may point into them.
  bool Resolve(const std::string& url, Chain chain) {
    const bool allowFile = chain.local;  // a local document may lead to another; a remote one may not
    chain.local = chain.local && IsFileUrl(url);
    chain.urls.push_back(url);
    const bool followingWrapper = !chain.wrappers.empty();
    const FetchResult fetched = options_.fetch(url, allowFile);
    if (!fetched.ok) {
      // The first request failing is the ad server's answer, and nobody is owed an error yet.
      return Fail(chain, nullptr, followingWrapper ? vast_error::kWrapperTimeout : vast_error::kUndefined,
                  "fetching " + PrintableUrl(url) + " failed: " + fetched.failure);
    }
    VastParseResult parsed = ParseVastDocument(fetched.body);
    if (parsed.error != vast_error::kNone)
      return Fail(chain, nullptr, parsed.error, PrintableUrl(url) + ": " + parsed.reason);
    Absolutise(parsed.document, url);
    const VastDocument& document = *documents_.emplace_back(std::make_unique<VastDocument>(std::move(parsed.document)));
    if (document.ads.empty()) {
      out_.noFill = true;
      OweErrors(chain, nullptr, vast_error::kNoAdAfterWrapper, document.errors);
      out_.error = vast_error::kNoAdAfterWrapper;
      out_.reason = PrintableUrl(url) + " has no ad";
      return false;
    }
    for (const VastDocumentAd& ad : Ordered(document)) {
      out_.noFill = false;
      if (TryAd(ad, document, chain)) return true;
      // A wrapper that found nothing and may not fall back ends this document's buffet.
      if (ad.wrapper && out_.noFill && !ad.fallbackOnNoAd) return false;
    }
    return false;
  }

 private:
  // Stand-alone ads in document order; a pod contributes its first ad by sequence.
  static std::vector<std::reference_wrapper<const VastDocumentAd>> Ordered(const VastDocument& document) {
    std::vector<std::reference_wrapper<const VastDocumentAd>> ads(document.ads.begin(), document.ads.end());
    std::stable_sort(ads.begin(), ads.end(), [](const VastDocumentAd& a, const VastDocumentAd& b) {
      return std::pair(a.sequence != 0, a.sequence) < std::pair(b.sequence != 0, b.sequence);
    });
    return ads;
  }

  bool TryAd(const VastDocumentAd& ad, const VastDocument& document, const Chain& chain) {
    if (!ad.wrapper) return Accept(ad, document, chain);
    if (ad.adTagUri.empty()) return Fail(chain, &ad, vast_error::kSchema, "a wrapper without VASTAdTagURI");
    if (!chain.mayFollowWrappers)
      return Fail(chain, &ad, vast_error::kWrapperLimit, "a wrapper where followAdditionalWrappers was false");
    if (static_cast<int>(chain.wrappers.size()) >= options_.maxWrappers)
      return Fail(chain, &ad, vast_error::kWrapperLimit,
                  "more than " + std::to_string(options_.maxWrappers) + " wrappers");
    if (std::find(chain.urls.begin(), chain.urls.end(), ad.adTagUri) != chain.urls.end())
      return Fail(chain, &ad, vast_error::kWrapperLimit, "a wrapper loop back to " + PrintableUrl(ad.adTagUri));
    if (IsFileUrl(ad.adTagUri) && !chain.local)
      return Fail(chain, &ad, vast_error::kWrapperGeneral, "a remote wrapper pointing at a local file");
    Chain next = chain;
    next.wrappers.push_back(&ad);
    next.mayFollowWrappers = ad.followAdditionalWrappers;
    return Resolve(ad.adTagUri, std::move(next));
  }

  bool Accept(const VastDocumentAd& inLine, const VastDocument& document, const Chain& chain) {
    VastAd ad;
    ad.id = inLine.id;
    ad.version = document.version;
    ad.adSystem = inLine.adSystem;
    ad.title = inLine.title;
    ad.chain = chain.urls;
    ad.local = chain.local;
    ad.durationSeconds = inLine.durationSeconds.value_or(0);
    if (inLine.skipOffset) ad.skipOffsetSeconds = inLine.skipOffset->Seconds(ad.durationSeconds);
    ad.clickThrough = inLine.clickThrough;
    ad.verifications = inLine.verifications;
    for (const VastDocumentAd* w : chain.wrappers) Merge(*w, ad);
    Merge(inLine, ad);
    ad.companion = ChooseStill(inLine.stills);

    if (options_.wantStill) {
      if (!ad.companion) return Fail(chain, &inLine, vast_error::kNonLinearUnsupported, "no still of a playable type");
      ad.kind = VastCreativeKind::Static;
      ad.media = {ad.companion->url, ad.companion->type, ad.companion->width, ad.companion->height, 0, {}, {}};
      return Done(std::move(ad));
    }
    std::vector<VastMediaFile> ranked = RankMediaFiles(inLine.mediaFiles, options_.media);
    if (!ranked.empty()) {
      ad.media = ranked.front();
      ad.mediaAlternatives.assign(ranked.begin() + 1, ranked.end());
      ad.kind = IsPlayableImage(ad.media.type, options_.media) ? VastCreativeKind::Static : VastCreativeKind::Linear;
      if (ad.kind == VastCreativeKind::Linear && ad.durationSeconds <= 0)
        return Fail(chain, &inLine, vast_error::kSchema, "a linear ad without a duration");
      return Done(std::move(ad));
    }
    // No linear creative at all: a full-screen still from its NonLinear or Companion picture.
    if (!inLine.hasLinear && ad.companion) {
      ad.kind = VastCreativeKind::Static;
      ad.media = {ad.companion->url, ad.companion->type, ad.companion->width, ad.companion->height, 0, {}, {}};
      return Done(std::move(ad));
    }
    if (!inLine.hasLinear && inLine.stills.empty()) return Fail(chain, &inLine, vast_error::kSchema, "no creative");
    return Fail(chain, &inLine, vast_error::kMediaUnsupported, "no media file of a type this game plays");
  }

  static void Merge(const VastDocumentAd& from, VastAd& ad) {
    ad.impressions.insert(ad.impressions.end(), from.impressions.begin(), from.impressions.end());
    ad.errors.insert(ad.errors.end(), from.errors.begin(), from.errors.end());
    ad.clickTrackers.insert(ad.clickTrackers.end(), from.clickTrackers.begin(), from.clickTrackers.end());
    for (const VastRawTracking& t : from.tracking) {
      VastTrackingEvent event{t.event, t.url, std::nullopt};
      if (t.offset) event.offsetSeconds = t.offset->Seconds(ad.durationSeconds);
      ad.tracking.push_back(std::move(event));
    }
  }

  // The playable still nearest the size asked for (any playable one when no size is asked).
  std::optional<VastStaticImage> ChooseStill(const std::vector<VastStaticImage>& stills) const {
    const VastStaticImage* best = nullptr;
    long bestDistance = 0;
    for (const VastStaticImage& s : stills) {
      if (!IsPlayableImage(s.type, options_.media)) continue;
      const long distance = std::labs(static_cast<long>(s.width) - options_.stillWidth) +
                            std::labs(static_cast<long>(s.height) - options_.stillHeight);
      if (!best || (options_.stillWidth > 0 && distance < bestDistance)) {
        best = &s;
        bestDistance = distance;
      }
    }
    if (!best) return std::nullopt;
    return *best;
  }

  bool Done(VastAd ad) {
    out_.ad = std::move(ad);
    out_.error = vast_error::kNone;
    out_.noFill = false;
    return true;
  }

  // The wrappers above, and `ad` itself when the failure is its own, are owed `code`.
  bool Fail(const Chain& chain, const VastDocumentAd* ad, int code, std::string reason) {
    OweErrors(chain, ad, code, {});
    out_.error = code;
    out_.reason = std::move(reason);
    return false;
  }

  void OweErrors(const Chain& chain, const VastDocumentAd* ad, int code, const std::vector<std::string>& more) {
    VastErrorPing ping{code, {}, {}, chain.local};
    for (const VastDocumentAd* w : chain.wrappers)
      ping.urls.insert(ping.urls.end(), w->errors.begin(), w->errors.end());
    if (ad) ping.urls.insert(ping.urls.end(), ad->errors.begin(), ad->errors.end());
    ping.urls.insert(ping.urls.end(), more.begin(), more.end());
    if (!ping.urls.empty()) out_.errorPings.push_back(std::move(ping));
  }

  const VastResolveOptions& options_;
  VastResolution& out_;
  std::vector<std::unique_ptr<VastDocument>> documents_;
};

}  // namespace

VastResolution ResolveVastTag(const std::string& tagUrl, const VastResolveOptions& options) {
  VastResolution resolution;
  Resolver(options, resolution).Resolve(tagUrl, Chain{});
  return resolution;
}

}  // namespace engine
