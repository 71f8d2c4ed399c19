#pragma once
// Our own stand-in for the two ad networks' SDKs, which have no build for this machine. It decides
// per ad id whether a load fills and when (AdProfile), delivers every notification on its own
// threads (AdWorkers), timed by the game's unscaled clock,, and shows ads on the overlay canvas (AdOverlay). The
// network-shaped classes in unit/ and placement/ are built on it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdProfile.h"
#include "platform/ads/AdWorkers.h"

namespace engine {

class Engine;

// What one load will do.
struct FillPlan {
  bool fills = true;
  double latency = 0;
};

class AdSimulator {
 public:
  // Delay of notifications that follow a player's action (a close, a reward) or an initialisation.
  static constexpr double kNotifySeconds = 0.02;
  static constexpr double kInitialiseSeconds = 0.1;
  // How long a rewarded ad plays before it has been watched to its end.
  static constexpr double kRewardedSeconds = 5.0;

  // Draws are seeded from `seed` on streams of their own (one per id and request), so ads do not
  // shift the game's draws and thread timing does not shift the ads'.
  AdSimulator(Engine& engine, const std::filesystem::path& dataDir, std::uint64_t seed);

  // The sample ids the networks publish for testing; they always fill.
  static bool IsSampleTestId(const std::string& adId);

  // Thread-safe. `alwaysFills` for test modes and sample ids.
  FillPlan Plan(const std::string& adId, bool alwaysFills = false);
  double RefreshSeconds(const std::string& adId) const;
  // How many loads have been asked for the id, as a network's dashboard counts requests.
  int Requests(const std::string& adId) const;
  // Notifications and other work the threads have run so far.
  std::uint64_t Delivered() const;
  void SetProfile(AdProfile profile);

  // Called by the engine each frame with its unscaled time: the simulator's clock.
  void AdvanceTo(double unscaledSeconds) { workers_.AdvanceTo(unscaledSeconds); }
  // Runs `work` on one of the simulator's threads after `delaySeconds` of the simulator's clock.
  void Deliver(double delaySeconds, std::function<void()> work) { workers_.Schedule(delaySeconds, std::move(work)); }
  // Runs `work` on the main thread in the next frame.
  void OnMainThread(std::function<void()> work);
  // Only before the first notification.
  void SetThreadCount(int count) { workers_.SetThreadCount(count); }

  // Main thread only.
  AdOverlay& overlay() { return overlay_; }
  Engine& engine() { return engine_; }

  // Application state, as the notifier of the ad-unit network reports it: each subscriber hears of
  // every change between background and foreground, on a simulator thread.
  void SubscribeAppState(std::function<void(bool foreground)> listener);

 private:
  Engine& engine_;
  AdOverlay overlay_;
  mutable std::mutex mutex_;
  AdProfile profile_;
  std::uint64_t seed_;  // the run's seed, mixed: each request's stream starts from it
  std::unordered_map<std::string, int> requests_;
  std::vector<std::function<void(bool)>> appStateListeners_;
  bool listeningToPause_ = false;
  // Last: its threads stop before anything they could reach goes away.
  AdWorkers workers_;
};

}  // namespace engine
