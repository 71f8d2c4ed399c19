#pragma once
// The ad-unit network's app-open ad: loaded for an ad-unit id and an orientation (a VAST ad from the
// server behind the unit's tag, its media ready), handed to a completion callback on a thread of
// the network's own, shown once.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSimulator.h"
#include "platform/ads/unit/AdUnitTypes.h"
#include "platform/ads/vast/VastAd.h"

namespace engine {

class AppOpenAd {
 public:
  using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AdError> error)>;

  // Exactly one of `ad` and `error` is set.
  static void Load(AdSimulator& sim, const std::string& adUnitId, ScreenOrientation orientation,
                   const AdRequest& request, LoadCallback completion);

  void OnAdDidDismissFullScreenContent(std::function<void()> handler);
  void OnAdFailedToPresentFullScreenContent(std::function<void(const AdError&)> handler);
  void OnAdDidPresentFullScreenContent(std::function<void()> handler);
  // Main thread. A second show of the same ad, or one over another full-screen ad, fails to present.
  void Show();

  AppOpenAd(AdSimulator& sim, ScreenOrientation orientation, std::shared_ptr<const VastAd> ad = nullptr)
      : sim_(sim), orientation_(orientation), ad_(std::move(ad)) {}
  ScreenOrientation orientation() const { return orientation_; }

 private:
  template <class... Args>
  void Notify(std::vector<std::function<void(Args...)>> AppOpenAd::*list, Args... args);

  AdSimulator& sim_;
  const ScreenOrientation orientation_;
  const std::shared_ptr<const VastAd> ad_;  // null under a simulating profile
  std::mutex mutex_;
  bool shown_ = false;
  std::vector<std::function<void()>> dismissed_, presented_;
  std::vector<std::function<void(const AdError&)>> failedToPresent_;
  std::weak_ptr<AppOpenAd> self_;
};

}  // namespace engine
