#pragma once
// The services an application hands to the game beside the engine's frames: the key-value store,
// the ad networks' SDKs, the analytics SDK and the system browser. The application owns them (one
// set per run, made right after its engine) and attaches them to the engine, through which
// behaviours reach them; the engine itself only steps their clocks at their place in the frame.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ads/AdSimulator.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/core/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/UrlOpener.h"

namespace engine {

struct ServicesConfig {
  std::filesystem::path dataDir;
  std::uint64_t seed = 0;  // the ads' draws
  std::string urlLauncher = "xdg-open";
  std::string storeFileName = "progress.sqlite";
  std::filesystem::path cacheDir;  // what can always be made again; empty: nothing is kept
  std::string adTag;               // --ad-tag: one VAST tag for every full-screen ad
};

// The data folder and seed of the engine's run, with the other settings at their defaults.
ServicesConfig ServicesFor(const EngineConfig& engineConfig);

class Services final : private FrameSystem {
 public:
  Services(Engine& engine, const ServicesConfig& config);
  // Runs the engine's application exit first (if it has not run), so exit steps still save and
  // no object outlives the SDKs it calls; then the ad threads stop before the engine's queue goes.
  ~Services() override;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Where this run keeps baked and downloaded data it can always make again ($XDG_CACHE_HOME/hideaway
  // for the player's usual data folder, <data folder>/cache for one given with --data-dir); empty:
  // nothing is kept between runs.
  const std::filesystem::path cacheDir;
  const std::filesystem::path dataDir;  // the player's progress, settings and analytics log
  KeyValueStore store;
  UrlOpener urls;
  AnalyticsSdk analytics;
  AdSimulator ads;  // what the two ad networks' SDKs stand on; its threads post into the engine's main-thread queue

 private:
  void AdvanceSdks(double realTime) override { ads.AdvanceTo(realTime); }
  void DeliverSdkReports() override {
    analytics.Update();
    store.DeliverCommitted();
    ads.DeliverReports();
  }

  Engine& engine_;
};

}  // namespace engine
