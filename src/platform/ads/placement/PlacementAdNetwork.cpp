/*
 * Plays the part of an ad network that answers through delayed listener calls. Initialize sets the
 * flags that Load reads, a load that fills puts its id into the shared loaded set, and Show plays
 * an id only if it is in that set. Queued work holds the shared state or the simulator, never this
 * object, so the simulator has to outlive it.
 */
#include "platform/ads/placement/PlacementAdNetwork.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool PlacementAdNetwork::IsRewardedPlacement(const std::string& placementId) {
  std::string lower = placementId;
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char can hold for non-ASCII bytes.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("rewarded") != std::string::npos;
}

void PlacementAdNetwork::Initialize(const std::string& appId, bool testMode,
                                    GatedListener<PlacementInitializationListener> listener) {
  state_->sim.Deliver(AdSimulator::kInitialiseSeconds, [state = state_, appId, testMode, listener] {
    if (appId.empty())
      return listener.Call([](auto& l) { l.OnInitializationFailed("INVALID_ARGUMENT", "The app id is empty."); });
    {
      // The flags change when the delivery runs, not when Initialize is called, so a Load made in
      // between is answered with NOT_INITIALIZED. The lock ends before the listener is called,
      // which lets the listener call Load at once without deadlocking.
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
  const FillPlan plan = state_->sim.Plan(placementId, testMode);
  state_->sim.Deliver(plan.latency, [state = state_, placementId, listener, fills = plan.fills] {
    {
      std::lock_guard lock(state->mutex);
      // The latest load decides: one that does not fill also removes the id an earlier load had
      // put in.
      if (fills) state->loaded.insert(placementId);
      else state->loaded.erase(placementId);
    }
    if (fills) listener.Call([&](auto& l) { l.OnPlacementLoaded(placementId); });
    else listener.Call([&](auto& l) { l.OnPlacementFailedToLoad(placementId, "NO_FILL", "No fill."); });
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
  // Shared by the two overlay callbacks below. It stays false if the ad is closed before it was
  // watched to the end, and the completion is then Skipped.
  auto watched = std::make_shared<bool>(false);  // main thread only
  FullScreenShow show;
  show.format = IsRewardedPlacement(placementId) ? "rewarded" : "interstitial";
  show.watchSeconds = IsRewardedPlacement(placementId) ? AdSimulator::kRewardedSeconds : 0;
  show.watched = [watched] { *watched = true; };
  show.closed = [&sim, placementId, listener, watched] {
    const auto state = *watched ? PlacementShowCompletionState::Completed : PlacementShowCompletionState::Skipped;
    sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener, state] {
      listener.Call([&](auto& l) { l.OnPlacementShowComplete(placementId, state); });
    });
  };
  // The start is reported only after the overlay has taken the ad. A refusal gives a failure
  // instead and leaves the id loaded, so the game can show it later.
  if (!sim.overlay().ShowFullScreen(std::move(show))) {
    sim.Deliver(AdSimulator::kNotifySeconds, [placementId, listener] {
      listener.Call(
          [&](auto& l) { l.OnPlacementShowFailure(placementId, "ALREADY_SHOWING", "Another ad is on screen."); });
    });
    return;
  }
  sim.Deliver(AdSimulator::kNotifySeconds,
              [placementId, listener] { listener.Call([&](auto& l) { l.OnPlacementShowStart(placementId); }); });
}

}  // namespace engine
