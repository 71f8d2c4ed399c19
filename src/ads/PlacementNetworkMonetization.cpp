/*
 * Carries one placement network's interstitial and rewarded ads into the game. The object serves
 * as the network's listener, and results that matter are queued through OnMainThread before they
 * touch its state. Load results end in SetReady, which keeps the two ready flags, while a
 * completed rewarded show runs onReward. Closing the gate on destruction cuts off work still
 * queued.
 */
#include "ads/PlacementNetworkMonetization.h"

#include "ads/MonetizationManager.h"

namespace KestrionMonetization {

PlacementNetworkMonetization::PlacementNetworkMonetization(engine::AdSimulator& sdk, const std::string& appId,
                                                           std::string IntID, std::string RewID, bool isTesting)
    : InterstitialPlacementId(std::move(IntID)), RewardedPlacementId(std::move(RewID)), sdk_(sdk), network_(sdk) {
  // Started in the body, after both ids and network_ are built, because the listener may be called
  // from here on.
  network_.Initialize(appId, isTesting, As<engine::PlacementInitializationListener>());
}

PlacementNetworkMonetization::~PlacementNetworkMonetization() { gate_->Close(); }

void PlacementNetworkMonetization::OnMainThread(std::function<void()> work) {
  // The queued lambdas hold a bare `this`; the guard keeps them from running on a destroyed
  // object.
  sdk_.OnMainThread(engine::Guarded(gate_, std::move(work)));
}

void PlacementNetworkMonetization::LoadInterstitial() {
  network_.Load(InterstitialPlacementId, As<engine::PlacementLoadListener>());
}
void PlacementNetworkMonetization::ShowInterstitial() {
  network_.Show(InterstitialPlacementId, As<engine::PlacementShowListener>());
}
void PlacementNetworkMonetization::LoadRewarded() {
  network_.Load(RewardedPlacementId, As<engine::PlacementLoadListener>());
}
void PlacementNetworkMonetization::ShowRewarded() {
  network_.Show(RewardedPlacementId, As<engine::PlacementShowListener>());
}

void PlacementNetworkMonetization::OnInitializationComplete() {
  OnMainThread([] {
    // Looked up when the work runs, not when it is queued, so the news is dropped if the manager
    // has gone by then.
    if (auto* m = MonetizationManager::instance.Get()) m->OnPlacementNetworkInitialized();
  });
}
// A network that cannot start is simply never used.
void PlacementNetworkMonetization::OnInitializationFailed(const std::string&, const std::string&) {}

// The interstitial id is compared first, so one id used for both only ever moves that flag.
void PlacementNetworkMonetization::SetReady(const std::string& placementId, bool ready) {
  // The id is captured by value because the caller's reference may have ended before the work
  // runs. An id matching neither placement changes nothing.
  OnMainThread([this, placementId, ready] {
    if (placementId == InterstitialPlacementId) isInterstitialReady = ready;
    else if (placementId == RewardedPlacementId) isRewardedReady = ready;
  });
}

void PlacementNetworkMonetization::OnPlacementLoaded(const std::string& placementId) { SetReady(placementId, true); }
void PlacementNetworkMonetization::OnPlacementFailedToLoad(const std::string& placementId, const std::string&,
                                                           const std::string&) {
  SetReady(placementId, false);
}

// A failed show, a start and a click leave the ready flags and the reward as they are.
void PlacementNetworkMonetization::OnPlacementShowFailure(const std::string&, const std::string&, const std::string&) {}
void PlacementNetworkMonetization::OnPlacementShowStart(const std::string&) {}
void PlacementNetworkMonetization::OnPlacementShowClick(const std::string&) {}

// Whatever the completion state: a skipped rewarded video pays as a watched one does.
void PlacementNetworkMonetization::OnPlacementShowComplete(const std::string& placementId,
                                                           engine::PlacementShowCompletionState) {
  OnMainThread([this, placementId] {
    if (placementId != RewardedPlacementId) return;
    // Read at payment time, so the callback set at that moment is the one paid; none set means no
    // reward.
    if (onReward) onReward();
  });
}

}  // namespace KestrionMonetization
