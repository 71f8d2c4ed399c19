#include "scenes/AdUnits.h"

#include "ads/MonetizationManager.h"

void AddMonetizationManager(engine::Engine& e, MonetizationData& monetizationData) {
  using KestrionMonetization::MonetizationManager;
  e.CreateObject("MonetizationManager").AddComponent<MonetizationManager>([&monetizationData](MonetizationManager& m) {
    m.MData = &monetizationData;
    m.PlacementAppId = "5482917";
    m.PlacementInt = "Interstitial_Android";
    m.PlacementRew = "Rewarded_Android";
    const char* tiers[] = {"ultrahigh", "superhigh", "simplehigh", "supermed", "simplemed", "simplelow"};
    std::string* interstitial[] = {&m.UnitUltraHighInt, &m.UnitSuperHighInt, &m.UnitSimpleHighInt,
                                   &m.UnitSuperMedInt,  &m.UnitSimpleMedInt, &m.UnitSimpleLowInt};
    std::string* rewarded[] = {&m.UnitUltraHighRew, &m.UnitSuperHighRew, &m.UnitSimpleHighRew,
                               &m.UnitSuperMedRew,  &m.UnitSimpleMedRew, &m.UnitSimpleLowRew};
    std::string* banner[] = {&m.UnitUltraHighB, &m.UnitSuperHighB, &m.UnitSimpleHighB,
                             &m.UnitSuperMedB,  &m.UnitSimpleMedB, &m.UnitSimpleLowB};
    std::string* bigBanner[] = {&m.UnitUltraHighBB, &m.UnitSuperHighBB, &m.UnitSimpleHighBB,
                                &m.UnitSuperMedBB,  &m.UnitSimpleMedBB, &m.UnitSimpleLowBB};
    for (int i = 0; i < 6; ++i) {
      const std::string base = std::string("hideaway/") + tiers[i] + "/";
      *interstitial[i] = base + "interstitial";
      *rewarded[i] = base + "rewarded";
      *banner[i] = base + "banner";
      *bigBanner[i] = base + "bigbanner";
    }
    m.UnitAppOpen = "hideaway/appopen";
    m.BPos = 1;   // top centre, clear of the on-screen controls
    m.BBPos = 0;  // top left
    m.AppOpenOrientation = engine::ScreenOrientation::LandscapeLeft;
  });
}
