#pragma once
// The mediation manager of the boot scene (with the game's ids) on an engine of its own, the
// simulated networks answering by a profile, and a game manager to take the rewards. Frames are
// 1/60 s of game time; the simulator runs in lockstep, so each notification lands in a set frame.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/MonetizationManager.h"
#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "scenes/AdUnits.h"
#include "support/TempFolder.h"

namespace ads_test {

using KestrionMonetization::MonetizationManager;
using KestrionMonetization::UnitNetworkMonetization;

inline constexpr const char* kTierNames[] = {"ultrahigh", "superhigh", "simplehigh",
                                             "supermed",  "simplemed", "simplelow"};

// The game's id of a source (0 placement, 1 to 6 the tiers) for "interstitial" or "rewarded".
inline std::string SourceId(int source, const std::string& format) {
  if (source == 0) return format == "rewarded" ? "Rewarded_Android" : "Interstitial_Android";
  return std::string("hideaway/") + kTierNames[source - 1] + "/" + format;
}

// The banner id of a tier index (0 to 5).
inline std::string BannerId(int tier, bool big = false) {
  return std::string("hideaway/") + kTierNames[tier] + (big ? "/bigbanner" : "/banner");
}

class MediationFixture : public ::testing::Test {
 protected:
  // Every id fills at once unless the profile says otherwise.
  static engine::AdProfile FillingProfile() {
    engine::AdProfile profile;
    profile.SetDefault({1.0, 0.05, 0});
    return profile;
  }

  // Builds the managers; the networks start with the first frame.
  void Create(const engine::AdProfile& profile, const std::function<void(MonetizationManager&)>& setup = {}) {
    engine::EngineConfig config;
    config.dataDir = folder_.Path();
    config.echoLog = false;
    config.seed = 3;
    engine_ = std::make_unique<engine::Engine>(config, *trace_);
    services_ = std::make_unique<engine::Services>(*engine_, engine::ServicesFor(config));
    engine_->services().ads.SetProfile(profile);
    GameManager& game =
        engine_->CreateObject("GameManager").AddComponent<GameManager>([this](GameManager& g) { g.MData = &data; });
    AddMonetizationManager(*engine_, data, [payee = engine::Ref<GameManager>(game)] {
      if (payee) payee->OnWatchVideoReward();
    });
    manager = MonetizationManager::instance.Get();
    if (setup) setup(*manager);
  }

  // Creates, then runs until both networks have initialised (the placement network only when it
  // has an app id to start with) and the first loads have answered.
  void Boot(const engine::AdProfile& profile, const std::function<void(MonetizationManager&)>& setup = {}) {
    Create(profile, setup);
    ASSERT_TRUE(Until([this] {
      return manager->UnitNetworkInitialized &&
             (manager->PlacementNetworkInitialized || manager->PlacementAppId.empty());
    }));
    Frames(30);
  }

  // Ends the engine, for tables that boot one per case.
  void TearDownEngine() {
    services_.reset();
    engine_.reset();
    trace_->Clear();
    first_ = true;
    data = MonetizationData{};
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      engine_->Frame(first_ ? 0.0 : 1.0 / 60);
      first_ = false;
    }
  }

  // Steps frames until `condition` holds, for at most `frames` frames.
  bool Until(const std::function<bool()>& condition, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      Frames(1);
    }
    return condition();
  }

  UnitNetworkMonetization& Tier(int index) {
    UnitNetworkMonetization* tiers[] = {manager->UltraHigh.get(), manager->SuperHigh.get(), manager->SimpleHigh.get(),
                                        manager->SuperMed.get(),  manager->SimpleMed.get(), manager->SimpleLow.get()};
    return *tiers[index];
  }

  std::vector<engine::Json> Events(const std::string& ev) const { return trace_->Events(ev); }
  void ClearTrace() { trace_->Clear(); }
  engine::Engine& engine() { return *engine_; }
  int Requests(const std::string& id) const { return engine_->services().ads.Requests(id); }

  // Presses the close button of the full-screen ad on screen.
  bool CloseShownAd() {
    engine::GameObject* close = engine_->FindByPath(engine::AdOverlay::kCloseButtonPath);
    auto* button = close ? close->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
  }

  MonetizationData data;
  MonetizationManager* manager = nullptr;

 private:
  testing_support::TempFolder folder_;
  std::unique_ptr<engine::Trace> trace_ = engine::Trace::InMemory();
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::Services> services_;  // goes first: its exit steps run while the engine is whole
  bool first_ = true;
};

}  // namespace ads_test
