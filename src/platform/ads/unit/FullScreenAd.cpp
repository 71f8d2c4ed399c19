/*
 * Carries a full-screen ad from load to close for the formats built on it. Both load paths record
 * the result in the shared State and then tell the handlers; Show hands the fill to the overlay
 * with callbacks that report watching and closing through the simulator. `ready` decides whether
 * Show does anything. Callbacks capture State, not the ad object, so they stay valid if the object
 * is destroyed first.
 */
#include "platform/ads/unit/FullScreenAd.h"

#include "platform/ads/vast/VastClient.h"

namespace engine {

void FullScreenAd::OnAdLoaded(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->loaded.push_back(std::move(handler));
}

void FullScreenAd::OnAdFailedToLoad(std::function<void(const AdError&)> handler) {
  std::lock_guard lock(state_->mutex);
  state_->failed.push_back(std::move(handler));
}

void FullScreenAd::OnAdClosed(std::function<void()> handler) {
  std::lock_guard lock(state_->mutex);
  state_->closed.push_back(std::move(handler));
}

bool FullScreenAd::IsLoaded() const {
  std::lock_guard lock(state_->mutex);
  return state_->ready;
}

void FullScreenAd::LoadAd(const AdRequest&) {
  if (VastClient* vast = state_->sim.vast()) return LoadFromServer(*vast);
  const FillPlan plan = state_->sim.Plan(state_->adUnitId);
  state_->sim.Deliver(plan.latency, [state = state_, fills = plan.fills] {
    {
      std::lock_guard lock(state->mutex);
      // Written before the handlers are called, so one that asks IsLoaded sees the new answer. A
      // load that does not fill also clears an earlier, unshown fill.
      state->ready = fills;
    }
    if (fills) Notify(state, &State::loaded);
    else Notify<const AdError&>(state, &State::failed, NoFill());
  });
}

void FullScreenAd::LoadFromServer(VastClient& vast) {
  const std::string tag = state_->sim.TagFor(state_->adUnitId, state_->format);
  if (tag.empty()) {
    state_->sim.Deliver(AdSimulator::kNotifySeconds, [state = state_] {
      Notify<const AdError&>(state, &State::failed,
                             AdError{vast_error::kNoAdAfterWrapper, "No ad tag serves this unit."});
    });
    return;
  }
  vast.Load({tag, state_->format, state_->adUnitId, false, 0, 0}, [state = state_](const VastResult& result) {
    {
      std::lock_guard lock(state->mutex);
      // `ready` and `ad` change under one lock, so a fill is not seen as ready while the pointer
      // still names the previous ad.
      state->ready = static_cast<bool>(result.ad);
      state->ad = result.ad;
    }
    if (result.ad) Notify(state, &State::loaded);
    else Notify<const AdError&>(state, &State::failed, AdError{result.error, result.reason});
  });
}

void FullScreenAd::Show() {
  // IsLoaded takes the mutex itself, so it has to run before the lock below; the mutex is not
  // recursive.
  if (!IsLoaded()) return;
  FullScreenShow show;
  show.format = state_->format;
  show.watchSeconds = state_->watchSeconds;
  {
    std::lock_guard lock(state_->mutex);
    show.ad = state_->ad;
  }
  // A simulated fill has no VAST ad, so it is shown without trackers.
  if (show.ad)
    if (VastClient* vast = state_->sim.vast()) show.events = vast->Track(show.ad, {});
  show.watched = [state = state_] {
    state->sim.Deliver(AdSimulator::kNotifySeconds, [state] { Notify(state, &State::watched); });
  };
  show.closed = [state = state_] {
    state->sim.Deliver(AdSimulator::kNotifySeconds, [state] { Notify(state, &State::closed); });
  };
  // Returning here leaves `ready` set, so a fill refused by the overlay can be shown later without
  // another load.
  if (!state_->sim.overlay().ShowFullScreen(std::move(show))) return;
  std::lock_guard lock(state_->mutex);
  state_->ready = false;  // a fill is shown once
}

}  // namespace engine
