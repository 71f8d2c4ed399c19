#pragma once
// The part the ad-unit network's interstitial and rewarded ads share: created for an ad-unit id,
// loaded with a request, shown once per fill. Subscribe before loading; notifications arrive on
// threads of the SDK's own (the VAST client's workers, the simulator's threads). A load asks the
// ad server behind the unit's tag for a VAST ad and has its media ready before it reports loaded;
// any failure (no fill included) is a failed load with the VAST error code.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/unit/AdUnitTypes.h"
#include "platform/ads/vast/VastAd.h"

namespace engine {

class VastClient;

class FullScreenAd {
 public:
  void OnAdLoaded(std::function<void()> handler);
  void OnAdFailedToLoad(std::function<void(const AdError&)> handler);
  void OnAdClosed(std::function<void()> handler);

  void LoadAd(const AdRequest& request);
  // Main thread. Puts the fill on screen; without one (not loaded, or already shown), or while
  // another full-screen ad is up, nothing shows and the fill is kept.
  void Show();
  bool IsLoaded() const;
  const std::string& adUnitId() const { return state_->adUnitId; }

 protected:
  struct State {
    State(AdSimulator& s, std::string id, std::string f, double w)
        : sim(s), adUnitId(std::move(id)), format(std::move(f)), watchSeconds(w) {}
    AdSimulator& sim;
    const std::string adUnitId;
    const std::string format;
    const double watchSeconds;
    mutable std::mutex mutex;
    bool ready = false;
    std::shared_ptr<const VastAd> ad;  // the fill from an ad server, when there is one
    std::vector<std::function<void()>> loaded, closed, watched;
    std::vector<std::function<void(const AdError&)>> failed;
  };
  FullScreenAd(AdSimulator& sim, std::string adUnitId, std::string format, double watchSeconds)
      : state_(std::make_shared<State>(sim, std::move(adUnitId), std::move(format), watchSeconds)) {}

  // Calls the handlers of `list` (copied under the lock) on a simulator thread.
  template <class... Args>
  static void Notify(const std::shared_ptr<State>& state, std::vector<std::function<void(Args...)>> State::*list,
                     Args... args) {
    std::vector<std::function<void(Args...)>> handlers;
    {
      std::lock_guard lock(state->mutex);
      handlers = (*state).*list;
    }
    for (const auto& h : handlers) h(args...);
  }

  std::shared_ptr<State> state_;

 private:
  void LoadFromServer(VastClient& vast);
};

}  // namespace engine
