/*
 * Loads an app-open ad, hands it to the caller and reports its one showing to the subscribed
 * handlers. Load asks the ad server when the simulator has a VAST client and follows a simulated
 * fill plan otherwise. Show gives the ad to the overlay, and its outcomes go through Notify, which
 * calls the handlers later by way of the simulator. Notify needs self_, which Load sets; an ad
 * constructed directly reports nothing.
 */
#include "platform/ads/unit/AppOpenAd.h"

#include "platform/ads/vast/VastClient.h"

namespace engine {

void AppOpenAd::Load(AdSimulator& sim, const std::string& adUnitId, ScreenOrientation orientation, const AdRequest&,
                     LoadCallback completion) {
  if (VastClient* vast = sim.vast()) {
    const std::string tag = sim.TagFor(adUnitId, "appopen");
    if (tag.empty()) {
      sim.Deliver(AdSimulator::kNotifySeconds, [completion = std::move(completion)] {
        completion(nullptr, AdError{vast_error::kNoAdAfterWrapper, "No ad tag serves this unit."});
      });
      return;
    }
    vast->Load({tag, "appopen", adUnitId, false, 0, 0},
               [&sim, orientation, completion = std::move(completion)](const VastResult& result) {
                 if (!result.ad) return completion(nullptr, AdError{result.error, result.reason});
                 auto ad = std::make_shared<AppOpenAd>(sim, orientation, result.ad);
                 // Set before the completion runs, since the receiver may use the ad at once and
                 // Notify is silent without it.
                 ad->self_ = ad;
                 completion(ad, std::nullopt);
               });
    return;
  }
  const FillPlan plan = sim.Plan(adUnitId);
  sim.Deliver(plan.latency, [&sim, orientation, fills = plan.fills, completion = std::move(completion)] {
    if (!fills) return completion(nullptr, NoFill());
    auto ad = std::make_shared<AppOpenAd>(sim, orientation);
    ad->self_ = ad;
    completion(ad, std::nullopt);
  });
}

void AppOpenAd::OnAdDidDismissFullScreenContent(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  dismissed_.push_back(std::move(handler));
}

void AppOpenAd::OnAdFailedToPresentFullScreenContent(std::function<void(const AdError&)> handler) {
  std::lock_guard lock(mutex_);
  failedToPresent_.push_back(std::move(handler));
}

void AppOpenAd::OnAdDidPresentFullScreenContent(std::function<void()> handler) {
  std::lock_guard lock(mutex_);
  presented_.push_back(std::move(handler));
}

template <class... Args>
void AppOpenAd::Notify(std::vector<std::function<void(Args...)>> AppOpenAd::*list, Args... args) {
  // The arguments are captured as copies, so a temporary AdError outlives the call to Notify, and
  // the strong pointer keeps the ad alive until delivery.
  sim_.Deliver(AdSimulator::kNotifySeconds, [self = self_.lock(), list, args...] {
    if (!self) return;
    std::vector<std::function<void(Args...)>> handlers;
    {
      // Handlers run from a copy, outside the lock, so one of them may subscribe another without
      // deadlock.
      std::lock_guard lock(self->mutex_);
      handlers = (*self).*list;
    }
    for (const auto& h : handlers) h(args...);
  });
}

void AppOpenAd::Show() {
  bool again = false;
  {
    std::lock_guard lock(mutex_);
    again = shown_;
    // Stays set even when the overlay refuses below, so a refused ad answers the next Show with
    // code 1.
    shown_ = true;
  }
  if (again) return Notify<const AdError&>(&AppOpenAd::failedToPresent_, AdError{1, "The ad has already been shown."});
  FullScreenShow show;
  show.format = "appopen";
  show.ad = ad_;
  if (ad_)
    if (VastClient* vast = sim_.vast()) show.events = vast->Track(ad_, {});
  // `keep` holds the ad until the overlay lets go of this callback; `this` alone would dangle if
  // the game dropped its pointer first.
  show.closed = [this, keep = self_.lock()] { Notify(&AppOpenAd::dismissed_); };
  if (!sim_.overlay().ShowFullScreen(std::move(show)))
    return Notify<const AdError&>(&AppOpenAd::failedToPresent_, AdError{2, "Another full-screen ad is on screen."});
  Notify(&AppOpenAd::presented_);
}

}  // namespace engine
