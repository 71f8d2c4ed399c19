#pragma once
// A banner view of the ad-unit network: a rectangle of a custom size at a screen position on the
// overlay, shown and hidden by the game. A load asks the ad server behind the unit's tag for a VAST
// ad and shows its still nearest the view's size (a NonLinear or Companion picture); the view then
// reloads by itself on the tags' refresh cadence, each reload reported again. A click on the still
// fires its click trackers and opens its click-through. Its fills arrive on
// threads of the network's own. (Under a simulating profile, its `refresh` sets the cadence.)

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/unit/AdUnitTypes.h"
#include "platform/ads/vast/VastAd.h"
#include "platform/core/Ref.h"

namespace engine {

class VastClient;
class VastTracker;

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
    AdSize size;
    std::shared_ptr<const VastAd> ad;     // main thread: the still on show
    std::shared_ptr<VastTracker> events;  // its trackers
  };
  static void Load(const std::shared_ptr<State>& state);
  static void LoadFromServer(const std::shared_ptr<State>& state, VastClient& vast);
  // Main thread: puts a fill from a server into the view (or takes the old one away).
  static void ShowFill(const std::shared_ptr<State>& state, std::shared_ptr<const VastAd> ad);
  static void CountView(const std::shared_ptr<State>& state);
  static void Click(const std::shared_ptr<State>& state);
  template <class... Args>
  static void Notify(const std::shared_ptr<State>& state, std::vector<std::function<void(Args...)>> State::*list,
                     Args... args);

  std::shared_ptr<State> state_;
  AdPosition position_;
};

}  // namespace engine
