#pragma once
// The placement network: initialised once with an app id, then placements are loaded and shown by
// their ids. Every listener call comes on a simulator thread. In test mode every placement fills.
// A placement whose id names it rewarded ("rewarded" in any case) plays as a rewarded video; others
// can be closed at once. A shown placement stays loaded: the network refills it by itself.

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/placement/PlacementListeners.h"

namespace engine {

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
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
