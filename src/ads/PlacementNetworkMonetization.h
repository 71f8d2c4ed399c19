/*
 * Presents a placement-based ad network through the AdsManager interface, with the same object
 * acting as listener for initialisation, loading and showing. Results arrive later through the
 * listener methods, named by placement id. The loaded queries just return a stored flag; unlike
 * those of UnitNetworkMonetization, they start no load themselves.
 */
#pragma once
// The adapter of the placement network: one interstitial and one rewarded placement. It has no
// banners and no app-open ad. The network's notifications are handed to the main thread before
// they touch the adapter's flags or reach the game.

#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "platform/ads/AdSimulator.h"
#include "platform/ads/CallbackGate.h"
#include "platform/ads/placement/PlacementAdNetwork.h"

namespace KestrionMonetization {

class PlacementNetworkMonetization : public AdsManager,
                                     public engine::PlacementInitializationListener,
                                     public engine::PlacementLoadListener,
                                     public engine::PlacementShowListener {
 public:
  // Starts the network's initialisation, in test mode when `isTesting`.
  PlacementNetworkMonetization(engine::AdSimulator& sdk, const std::string& appId, std::string IntID, std::string RewID,
                               bool isTesting);
  ~PlacementNetworkMonetization() override;
  // Listeners made by As() carry this object's address and its gate. A copy would share that gate
  // while the listeners still pointed at the original.
  PlacementNetworkMonetization(const PlacementNetworkMonetization&) = delete;
  PlacementNetworkMonetization& operator=(const PlacementNetworkMonetization&) = delete;

  std::string InterstitialPlacementId;
  std::string RewardedPlacementId;
  // Plain bools, not atomics as in UnitNetworkMonetization, so they may be read and written on the
  // main thread only.
  bool isInterstitialReady = false;
  bool isRewardedReady = false;

  void LoadInterstitial() override;
  bool IsInterstitialLoaded() override { return isInterstitialReady; }
  void ShowInterstitial() override;
  void LoadRewarded() override;
  bool IsRewardedLoaded() override { return isRewardedReady; }
  void ShowRewarded() override;
  // Calls for the formats this adapter lacks do nothing and report no failure, so code holding an
  // AdsManager can make them without asking which adapter it has.
  void AssignBannerPosition(int) override {}
  void LoadBanner() override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  void AssignBigBannerPosition(int) override {}
  void LoadBigBanner() override {}
  void ShowBigBanner() override {}
  void HideBigBanner() override {}
  void AssignAppOpenOrientation(engine::ScreenOrientation) override {}
  void LoadAppOpen() override {}
  void ShowAppOpen() override {}

  // The network's notifications (its threads).
  void OnInitializationComplete() override;
  void OnInitializationFailed(const std::string& error, const std::string& message) override;
  void OnPlacementLoaded(const std::string& placementId) override;
  void OnPlacementFailedToLoad(const std::string& placementId, const std::string& error,
                               const std::string& message) override;
  void OnPlacementShowFailure(const std::string& placementId, const std::string& error,
                              const std::string& message) override;
  void OnPlacementShowStart(const std::string& placementId) override;
  void OnPlacementShowClick(const std::string& placementId) override;
  void OnPlacementShowComplete(const std::string& placementId, engine::PlacementShowCompletionState state) override;

 private:
  // Takes the id because load and show notifications for both formats arrive at the same handlers
  // and differ only by placement id.
  void SetReady(const std::string& placementId, bool ready);
  void OnMainThread(std::function<void()> work);
  template <class Listener>
  engine::GatedListener<Listener> As() {
    return {this, gate_};
  }

  engine::AdSimulator& sdk_;
  engine::PlacementAdNetwork network_;
  // Shared ownership lets a callback that keeps its own reference consult the gate after this
  // adapter is gone.
  std::shared_ptr<engine::CallbackGate> gate_ = engine::CallbackGate::Make();
};

}  // namespace KestrionMonetization
