#include "platform/ads/vast/VastTracker.h"

#include "platform/ads/vast/AdTracking.h"
#include "platform/ads/vast/VastMacros.h"

namespace engine {

VastTracker::VastTracker(std::shared_ptr<const VastAd> ad, AdTracking& tracking, std::function<double()> nowUtc,
                         bool personalised, Outcome outcome)
    : ad_(std::move(ad)),
      tracking_(tracking),
      nowUtc_(std::move(nowUtc)),
      personalised_(personalised),
      outcome_(std::move(outcome)),
      cacheBuster_(std::random_device{}()) {}

bool VastTracker::OnceOnly(AdEvent event) {
  switch (event) {
    case AdEvent::Pause:
    case AdEvent::Resume:
    case AdEvent::Mute:
    case AdEvent::Unmute:
    case AdEvent::Click: return false;
    default: return true;
  }
}

std::vector<std::string> VastTracker::UrlsFor(AdEvent event) const {
  const VastAd& ad = *ad_;
  const bool still = ad.kind == VastCreativeKind::Static && ad.companion;
  switch (event) {
    case AdEvent::Impression: return ad.impressions;
    case AdEvent::Click: {
      std::vector<std::string> urls = ad.clickTrackers;
      if (still) urls.insert(urls.end(), ad.companion->clickTrackers.begin(), ad.companion->clickTrackers.end());
      return urls;
    }
    case AdEvent::CreativeView: {
      std::vector<std::string> urls = ad.TrackingUrls("creativeView");
      if (still)
        urls.insert(urls.end(), ad.companion->creativeViewTrackers.begin(), ad.companion->creativeViewTrackers.end());
      return urls;
    }
    case AdEvent::Close: {
      // VAST 2.0 and 3.0 call it close; 4.x closeLinear. Both are this one moment.
      std::vector<std::string> urls = ad.TrackingUrls("close");
      const std::vector<std::string> linear = ad.TrackingUrls("closeLinear");
      urls.insert(urls.end(), linear.begin(), linear.end());
      return urls;
    }
    default: return ad.TrackingUrls(AdEventName(event));
  }
}

void VastTracker::Send(const std::string& name, const std::vector<std::string>& urls, std::optional<int> errorCode) {
  fired_.push_back(name);
  if (urls.empty()) return;
  const double now = nowUtc_();
  std::vector<TrackingPing> pings;
  for (const std::string& url : urls) {
    VastMacroValues values;
    values.errorCode = errorCode;
    values.assetUri = ad_->media.url;
    values.adPlayhead = playhead_;
    values.personalised = personalised_;
    values.utcSeconds = now;
    values.cacheBuster = static_cast<std::uint32_t>(cacheBuster_());
    pings.push_back({ReplaceVastMacros(url, values), name, ad_->id, ad_->local});
  }
  tracking_.Fire(pings, now);
}

void VastTracker::Fire(AdEvent event) {
  if (ended_) return;
  if (OnceOnly(event) && !firedOnce_.insert(event).second) return;
  if (event == AdEvent::Complete) completed_ = true;
  Send(std::string(AdEventName(event)), UrlsFor(event), std::nullopt);
}

void VastTracker::Playhead(double seconds) {
  if (ended_) return;
  if (seconds > playhead_) playhead_ = seconds;
  const std::vector<VastTrackingEvent>& tracking = ad_->tracking;
  for (std::size_t i = 0; i < tracking.size(); ++i) {
    const VastTrackingEvent& t = tracking[i];
    if (t.event != "progress" || !t.offsetSeconds || *t.offsetSeconds > playhead_) continue;
    if (progressFired_.insert(i).second) Send("progress", {t.url}, std::nullopt);
  }
}

void VastTracker::Error(int vastErrorCode) {
  if (ended_) return;
  Send("error", ad_->errors, vastErrorCode);
  Ended();
}

void VastTracker::Ended() {
  if (ended_) return;
  ended_ = true;
  if (outcome_.ended) outcome_.ended(completed_);
}

}  // namespace engine
