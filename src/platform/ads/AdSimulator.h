#pragma once
// What the two ad networks' SDK facades (unit/ and placement/) are built on, since neither network
// has an SDK for this machine: real ads from ad servers over VAST (VastClient, with the tags of
// AdTags), shown on the overlay canvas (AdOverlay); the facades' own notifications (initialisation,
// closes, app state) delivered on threads of its own (AdWorkers), timed by the game's unscaled clock.
//
// A latency and fill profile (AdProfile: `ads-profile.json` in the data folder, or SetProfile)
// turns the ad servers off and has the facades simulate loads instead: a stand-in for tests of the
// mediation under load, never what a player gets.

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
#include "platform/ads/vast/AdTags.h"

namespace engine {

class Engine;
class VastClient;

// Where the real ads come from.
struct AdServingConfig {
  std::string adTag;               // --ad-tag: serves every full-screen request of both networks
  std::filesystem::path gameData;  // the game's data folder (config/ad-tags.json); empty: GameDataFolder()
  std::filesystem::path cacheDir;  // the run's cache folder (AdCacheFolder)
};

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
  AdSimulator(Engine& engine, const std::filesystem::path& dataDir, std::uint64_t seed, AdServingConfig serving = {});
  ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  // The sample ids the networks publish for testing; they always fill.
  static bool IsSampleTestId(const std::string& adId);

  // Thread-safe. `alwaysFills` for test modes and sample ids.
  FillPlan Plan(const std::string& adId, bool alwaysFills = false);
  double RefreshSeconds(const std::string& adId) const;
  // How many loads have been asked for the id, as a network's dashboard counts requests.
  int Requests(const std::string& adId) const;
  // Notifications and other work the threads have run so far.
  std::uint64_t Delivered() const;
  // Simulated loads from now on (see the top of this file).
  void SetProfile(AdProfile profile);

  // The VAST client, made on first use; null while a profile simulates the loads. Thread-safe.
  VastClient* vast();
  // The tag that serves `adId` as an ad of `format`; empty when none does (the load fails).
  std::string TagFor(const std::string& adId, std::string_view format) const;
  // How often a banner view fed by an ad server loads its next ad (the tags' cadence).
  double BannerRefreshSeconds() const;
  // The player's "Personalised ads" choice (off unless they turned it on).
  void SetPersonalisedAds(bool personalised);
  bool personalisedAds() const;
  // Main thread, once a frame: the VAST client's trace and log lines.
  void DeliverReports();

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
  std::filesystem::path dataDir_;
  std::filesystem::path cacheDir_;
  bool simulated_ = false;  // a profile stands in for the ad servers
  bool personalised_ = false;
  AdTags tags_;
  std::vector<std::string> tagWarnings_;  // for the main thread's log
  std::unique_ptr<VastClient> vast_;
  // Last: its threads stop before anything they could reach goes away.
  AdWorkers workers_;
};

}  // namespace engine
