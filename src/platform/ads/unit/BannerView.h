#pragma once
// A banner view of the ad-unit network: a rectangle of a custom size at a screen position on the
// overlay, shown and hidden by the game. Its fills arrive on the simulator's threads; a profile
// `refresh` makes the view reload by itself, each reload reported again.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/unit/AdUnitTypes.h"
#include "platform/core/Ref.h"

namespace engine {

class BannerView {
 public:
  // Main thread: the view is built hidden.
  BannerView(AdSimulator& sim, std::string adUnitId, AdSize size, AdPosition position);

  void OnBannerAdLoaded(std::function<void()> handler);
  void OnBannerAdLoadFailed(std::function<void(const AdError&)> handler);
  void LoadAd(const AdRequest& request);
  // Main thread.
  void Show();
  void Hide();
  bool visible() const;
  GameObject* view() const { return state_->view.Get(); }
  AdPosition position() const { return position_; }

 private:
  struct State {
    State(AdSimulator& s, std::string id) : sim(s), adUnitId(std::move(id)) {}
    AdSimulator& sim;
    const std::string adUnitId;
    Ref<GameObject> view;  // main thread only
    std::mutex mutex;
    std::vector<std::function<void()>> loaded;
    std::vector<std::function<void(const AdError&)>> failed;
  };
  static void Load(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  AdPosition position_;
};

}  // namespace engine
