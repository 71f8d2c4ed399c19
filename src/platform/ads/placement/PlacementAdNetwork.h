#pragma once
// The placement network: initialised once with an app id, then placements are loaded and shown by
// their ids. Every listener call comes on a thread of the network's own. A placement whose id
// names it rewarded ("rewarded" in any case) plays as a rewarded video, the others as
// interstitials. A load asks the ad server behind the placement's tag for a VAST ad (media ready
// before it reports loaded); once one has been shown, the network loads the next by itself and
// tells the same load listener how that went. A rewarded placement completes only when played to
// its end; one that ends early reports a show failure. (Under a simulating profile, every
// placement fills in test mode and a shown one stays loaded.)

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/placement/PlacementListeners.h"
#include "platform/ads/vast/VastAd.h"

namespace engine {

class VastClient;

class PlacementAdNetwork {
 public:
  explicit PlacementAdNetwork(AdSimulator& sim) : state_(std::make_shared<State>(sim)) {}

  void Initialize(const std::string& appId, bool testMode, GatedListener<PlacementInitializationListener> listener);
  void Load(const std::string& placementId, GatedListener<PlacementLoadListener> listener);
  // Main thread.
  void Show(const std::string& placementId, GatedListener<PlacementShowListener> listener);

  static bool IsRewardedPlacement(const std::string& placementId);

 private:
  struct State {
    explicit State(AdSimulator& s) : sim(s) {}
    AdSimulator& sim;
    std::mutex mutex;
    bool initialised = false;
    bool testMode = false;
    std::set<std::string> loaded;
    std::map<std::string, std::shared_ptr<const VastAd>> ads;               // fills from ad servers, by placement
    std::map<std::string, GatedListener<PlacementLoadListener>> listeners;  // who hears of refills
  };
  static void LoadFromServer(const std::shared_ptr<State>& state, VastClient& vast, const std::string& placementId,
                             GatedListener<PlacementLoadListener> listener);
  std::shared_ptr<State> state_;
};

}  // namespace engine
