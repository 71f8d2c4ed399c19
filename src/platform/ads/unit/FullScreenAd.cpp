/*
 * Loads a fill, holds it ready and puts it on screen, passing each event to its handlers. LoadAd
 * sets the ready flag and Show clears it, both under the lock. Callbacks keep the shared state, so
 * events still arrive after the ad object is gone.
 */
#include "platform/ads/unit/FullScreenAd.h"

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
  const FillPlan plan = state_->sim.Plan(state_->adUnitId);
  state_->sim.Deliver(plan.latency, [state = state_, fills = plan.fills] {
    {
      std::lock_guard lock(state->mutex);
      // Set before the handlers run, so one that calls IsLoaded or Show sees the new value. A
      // failed load clears an earlier fill.
      state->ready = fills;
    }
    if (fills) Notify(state, &State::loaded);
    else Notify<const AdError&>(state, &State::failed, NoFill());
  });
}

void FullScreenAd::Show() {
  if (!IsLoaded()) return;
  FullScreenShow show;
  show.format = state_->format;
  show.watchSeconds = state_->watchSeconds;
  // Notify calls handlers on the current thread, so Deliver is what moves them to a simulator
  // thread.
  show.watched = [state = state_] {
    state->sim.Deliver(AdSimulator::kNotifySeconds, [state] { Notify(state, &State::watched); });
  };
  show.closed = [state = state_] {
    state->sim.Deliver(AdSimulator::kNotifySeconds, [state] { Notify(state, &State::closed); });
  };
  if (!state_->sim.overlay().ShowFullScreen(std::move(show))) return;
  std::lock_guard lock(state_->mutex);
  state_->ready = false;  // a fill is shown once
}

}  // namespace engine
