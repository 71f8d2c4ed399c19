/*
 * Creates the ad manager object and fills in its data pointer, reward callback, placement ids and
 * ad unit paths. The unit paths are composed per tier from a lower-cased tier name.
 */
#include "scenes/AdUnits.h"

#include <cctype>
#include <cstddef>
#include <string>
#include <utility>

#include "ads/AdTiers.h"
#include "ads/MonetizationManager.h"

namespace {

// "hideaway/ultrahigh/": where a tier's four ad units live.
std::string TierUnitBase(std::string_view tier) {
  std::string base = "hideaway/";
  // tolower is undefined for a negative char, hence the cast to unsigned char first.
  for (const char c : tier) base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return base + "/";
}

}  // namespace

void AddMonetizationManager(engine::Engine& e, MonetizationData& monetizationData, std::function<void()> onReward) {
  using KestrionMonetization::MonetizationManager;
  e.CreateObject("MonetizationManager").AddComponent<MonetizationManager>([&](MonetizationManager& m) {
    m.MData = &monetizationData;
    m.onReward = std::move(onReward);
    m.PlacementAppId = "5482917";
    m.PlacementInt = "Interstitial_Android";
    m.PlacementRew = "Rewarded_Android";
    std::size_t index = 0;
    for (const MonetizationManager::TierFields& tier : m.TierTable()) {
      // Names and table rows are paired by position alone, so kUnitTierNames must keep TierTable's
      // order and have at least as many entries.
      const std::string base = TierUnitBase(kUnitTierNames[index++]);
      tier.interstitial = base + "interstitial";
      tier.rewarded = base + "rewarded";
      tier.banner = base + "banner";
      tier.bigBanner = base + "bigbanner";
    }
    m.UnitAppOpen = "hideaway/appopen";
    m.BPos = 1;   // top centre, clear of the on-screen controls
    m.BBPos = 0;  // top left
    m.AppOpenOrientation = engine::ScreenOrientation::LandscapeLeft;
  });
}
