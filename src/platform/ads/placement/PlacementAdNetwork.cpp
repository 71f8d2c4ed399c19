/*
 * Simulates an ad network in which each placement id is loaded and then shown, with results
 * reported to listeners through the simulator's Deliver or from the VastClient's load callback. A
 * load is filled by the simulator's own plan or, when a VastClient is there, from a server; the
 * server path keeps the ad and its load listener in State, so that Show can play the ad and
 * request the next. State's mutex guards the flags and the per-placement records, and is released
 * before a listener is called.
 */
#include "platform/ads/placement/PlacementAdNetwork.h"

#include <algorithm>
#include <cctype>

#include "platform/ads/vast/VastClient.h"

namespace engine {

// The word may stand anywhere and in any case, so "Home_Rewarded_1" counts. The lambda takes
// unsigned char because std::tolower is undefined for negative values.
bool PlacementAdNetwork::IsRewardedPlacement(const std::string& placementId) {
  std::string lower = placementId;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("rewarded") != std::string::npos;
}

void PlacementAdNetwork::Initialize(const std::string& appId, bool testMode,
                                    GatedListener<PlacementInitializationListener> listener) {
  // An empty app id fails without touching the state, so a first attempt that fails leaves Load
  // answering NOT_INITIALIZED.
  state_->sim.Deliver(AdSimulator::kInitialiseSeconds, [state = state_, appId, testMode, listener] {
    if (appId.empty())
      return listener.Call([](auto& l) { l.OnInitializationFailed("INVALID_ARGUMENT", "The app id is empty."); });
    {
      std::lock_guard lock(state->mutex);
      state->initialised = true;
      state->testMode = testMode;
    }
    listener.Call([](auto& l) { l.OnInitializationComplete(); });
  });
}

void PlacementAdNetwork::Load(const std::string& placementId, GatedListener<PlacementLoadListener> listener) {
  bool initialised = false, testMode = false;
  {
    std::lock_guard lock(state_->mutex);
    initialised = state_->initialised;
    testMode = state_->testMode;
  }
  if (!initialised) {
    state_->sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener] {
      listener.Call([&](auto& l) { l.OnPlacementFailedToLoad(placementId, "NOT_INITIALIZED", "Initialise first."); });
    });
    return;
  }
  // With a server the fill plan is not consulted, and testMode plays no part.
  if (VastClient* vast = state_->sim.vast()) return LoadFromServer(state_, *vast, placementId, listener);
  const FillPlan plan = state_->sim.Plan(placementId, testMode);
  // The record changes before the listener hears of it, so a listener that calls Show at once
  // finds the placement ready. A load without a fill also withdraws an earlier one.
  state_->sim.Deliver(plan.latency, [state = state_, placementId, listener, fills = plan.fills] {
    {
      std::lock_guard lock(state->mutex);
      if (fills) state->loaded.insert(placementId);
      else state->loaded.erase(placementId);
    }
    if (fills) listener.Call([&](auto& l) { l.OnPlacementLoaded(placementId); });
    else listener.Call([&](auto& l) { l.OnPlacementFailedToLoad(placementId, "NO_FILL", "No fill."); });
  });
}

void PlacementAdNetwork::LoadFromServer(const std::shared_ptr<State>& state, VastClient& vast,
                                        const std::string& placementId, GatedListener<PlacementLoadListener> listener) {
  const std::string format = IsRewardedPlacement(placementId) ? "rewarded" : "interstitial";
  const std::string tag = state->sim.TagFor(placementId, format);
  if (tag.empty()) {
    state->sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener] {
      listener.Call([&](auto& l) { l.OnPlacementFailedToLoad(placementId, "NO_FILL", "No ad tag serves it."); });
    });
    return;
  }
  vast.Load({tag, format, placementId, false, 0, 0}, [state, placementId, listener](const VastResult& result) {
    {
      // The old ad goes first, so a failed load leaves the placement empty. On success the
      // listener is kept as well, for the reload that follows the showing.
      std::lock_guard lock(state->mutex);
      state->loaded.erase(placementId);
      state->ads.erase(placementId);
      if (result.ad) {
        state->loaded.insert(placementId);
        state->ads[placementId] = result.ad;
        state->listeners[placementId] = listener;
      }
    }
    if (result.ad) return listener.Call([&](auto& l) { l.OnPlacementLoaded(placementId); });
    // An error of 401, for example, is reported as VAST_ERROR_401.
    const std::string error = result.noFill ? "NO_FILL" : "VAST_ERROR_" + std::to_string(result.error);
    listener.Call([&](auto& l) { l.OnPlacementFailedToLoad(placementId, error, result.reason); });
  });
}

void PlacementAdNetwork::Show(const std::string& placementId, GatedListener<PlacementShowListener> listener) {
  AdSimulator& sim = state_->sim;
  bool ready = false;
  {
    std::lock_guard lock(state_->mutex);
    ready = state_->loaded.contains(placementId);
  }
  if (!ready) {
    sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener] {
      listener.Call(
          [&](auto& l) { l.OnPlacementShowFailure(placementId, "NOT_READY", "The placement is not loaded."); });
    });
    return;
  }
  const bool rewarded = IsRewardedPlacement(placementId);
  std::shared_ptr<const VastAd> ad;
  GatedListener<PlacementLoadListener> refillListener;
  {
    // Copied out under the lock, so the callbacks below need no lookup and the ad stays alive
    // while it is shown.
    std::lock_guard lock(state_->mutex);
    if (const auto found = state_->ads.find(placementId); found != state_->ads.end()) ad = found->second;
    if (const auto found = state_->listeners.find(placementId); found != state_->listeners.end())
      refillListener = found->second;
  }
  // Shared by the watched and closed callbacks, which both outlive this call.
  auto watched = std::make_shared<bool>(false);  // main thread only
  FullScreenShow show;
  show.format = rewarded ? "rewarded" : "interstitial";
  show.watchSeconds = rewarded ? AdSimulator::kRewardedSeconds : 0;
  show.watched = [watched] { *watched = true; };
  // The outcome is settled when the ad closes: an unwatched rewarded ad is a failure if it came
  // from a server, but merely Skipped if it was simulated.
  show.closed = [&sim, placementId, listener, watched, rewarded, fromServer = static_cast<bool>(ad)] {
    // A rewarded ad from a server completes only when it was played to its end.
    const bool endedEarly = fromServer && rewarded && !*watched;
    const auto state = *watched ? PlacementShowCompletionState::Completed : PlacementShowCompletionState::Skipped;
    sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener, state, endedEarly] {
      if (endedEarly)
        return listener.Call([&](auto& l) {
          l.OnPlacementShowFailure(placementId, "NOT_COMPLETED", "The rewarded ad was not played to its end.");
        });
      listener.Call([&](auto& l) { l.OnPlacementShowComplete(placementId, state); });
    });
  };
  VastClient* vast = ad ? sim.vast() : nullptr;
  if (vast) {
    show.ad = ad;
    show.events = vast->Track(ad, {});
    // Once shown, the fill is used up: the next one is loaded as the ad leaves the screen.
    show.closed = [closed = std::move(show.closed), state = state_, vast, placementId, refillListener] {
      // The earlier closed callback was moved into this one before being replaced, so the outcome
      // is queued first and the reload requested after it.
      closed();
      LoadFromServer(state, *vast, placementId, refillListener);
    };
  }
  if (!sim.overlay().ShowFullScreen(std::move(show))) {
    sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener] {
      listener.Call(
          [&](auto& l) { l.OnPlacementShowFailure(placementId, "ALREADY_SHOWING", "Another ad is on screen."); });
    });
    return;
  }
  // Used up only after the overlay has accepted the ad, so a refused show keeps the fill for
  // another try. A simulated fill is not removed and can be shown again.
  if (vast) {
    std::lock_guard lock(state_->mutex);
    state_->loaded.erase(placementId);
    state_->ads.erase(placementId);
  }
  sim.Deliver(AdSimulator::kNotifySeconds,
              [placementId, listener] { listener.Call([&](auto& l) { l.OnPlacementShowStart(placementId); }); });
}

}  // namespace engine
