#pragma once
// The ad mediation manager: creates the adapters of both networks, initialises the networks, and
// serves every ad the game shows. Interstitials and rewarded videos come from the first of seven
// sources, in the configured order, that has one loaded (0 the placement network, 1 to 6 the
// ad-unit tiers UltraHigh to SimpleLow); banners and big banners from the best ad-unit tier whose
// view has loaded (tier 0 UltraHigh to 5 SimpleLow).
//
// Everything here runs on the main thread: the networks' initialisation and app-state reports
// are handed over before they reach the manager.
//
// Errors, in the ads: a missing ad, a failed load or an absent configuration leave the game as it
// was; the next source is tried, and at most one debug line says why.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/MonetizationData.h"
#include "ads/PlacementNetworkMonetization.h"
#include "ads/UnitNetworkMonetization.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace KestrionMonetization {

class MonetizationManager : public engine::Behaviour {
 public:
  static engine::Ref<MonetizationManager> instance;

  MonetizationData* MData = nullptr;
  // What a watched rewarded video pays, whichever network showed it; set by the scene's builder.
  std::function<void()> onReward;
  std::string PlacementAppId;
  std::string PlacementInt;
  std::string UnitUltraHighInt, UnitSuperHighInt, UnitSimpleHighInt, UnitSuperMedInt, UnitSimpleMedInt,
      UnitSimpleLowInt;
  std::string PlacementRew;
  std::string UnitUltraHighRew, UnitSuperHighRew, UnitSimpleHighRew, UnitSuperMedRew, UnitSimpleMedRew,
      UnitSimpleLowRew;
  std::string UnitUltraHighB, UnitSuperHighB, UnitSimpleHighB, UnitSuperMedB, UnitSimpleMedB, UnitSimpleLowB;
  int BW = 320, BH = 50;
  int BPos = 0;
  std::vector<int> CurrentBannerPriorities;
  int MinNumberBannerList = 0;
  int PrevMinNumberBannerList = 0;
  bool CanShowBanner = false;
  std::string UnitUltraHighBB, UnitSuperHighBB, UnitSimpleHighBB, UnitSuperMedBB, UnitSimpleMedBB, UnitSimpleLowBB;
  int BBW = 300, BBH = 250;
  int BBPos = 0;
  std::vector<int> CurrentBigBannerPriorities;
  int MinNumberBigBannerList = 0;
  int PrevMinNumberBigBannerList = 0;
  bool CanShowBigBanner = false;
  std::string UnitAppOpen;
  engine::ScreenOrientation AppOpenOrientation = engine::ScreenOrientation::LandscapeLeft;
  std::string ITID = "ca-app-pub-3940256099942544/1033173712";
  std::string RTID = "ca-app-pub-3940256099942544/5224354917";
  std::string BTID = "ca-app-pub-3940256099942544/6300978111";
  std::string BBTID = "ca-app-pub-3940256099942544/6300978111";
  std::string AppOpenTestID = "ca-app-pub-3940256099942544/3419835294";
  std::unique_ptr<UnitNetworkMonetization> UltraHigh, SuperHigh, SimpleHigh, SuperMed, SimpleMed, SimpleLow;
  std::unique_ptr<UnitNetworkMonetization> AppOpen;
  std::unique_ptr<PlacementNetworkMonetization> placement;
  bool UnitNetworkInitialized = false;
  bool PlacementNetworkInitialized = false;

  // One row per ad-unit tier, UltraHigh first: its four ad-unit ids and its adapter.
  struct TierFields {
    std::string &interstitial, &rewarded, &banner, &bigBanner;
    std::unique_ptr<UnitNetworkMonetization>& adapter;
  };
  std::array<TierFields, 6> TierTable();

  // Initialisation.
  void OnUnitNetworkInitialized();
  void OnPlacementNetworkInitialized();
  void LoadInterstitialMediation(int type, bool LoadStatus);
  void LoadRewardedVideoMediation(int type, bool LoadStatus);

  // Full-screen ads.
  void ShowInterstitial(bool AdCheck);
  void PrioritySettingInterstitial();
  bool SwitchInterstitial(int Priority);
  void ShowRewarded();
  void PrioritySettingRewarded();
  bool SwitchRewarded(int Priority);
  void LoadAppOpen();
  void AssignAppOpenOrientation(engine::ScreenOrientation Orientation);
  void OnAppStateChanged(engine::AppState state);

  // Banners.
  engine::Routine LoadBanner(int type, bool LoadStatus);
  void ShowBanner(bool BannerCheck);
  void ShowBanner(int comingPriorityIndex);
  void JustHideBanner(int comingPriorityIndex);
  void HideBanner();
  void BannerPriority(int comingIndex);
  void OnBannerLoadFail(int comingIndex);
  engine::Routine LoadBigBanner(int type, bool LoadStatus);
  void ShowBigBanner(bool BigBannerCheck);
  void ShowBigBanner(int comingPriorityIndex);
  void JustHideBigBanner(int comingPriorityIndex);
  void HideBigBanner();
  void BigBannerPriority(int comingIndex);
  void OnBigBannerLoadFail(int comingIndex);

  static constexpr double kBannerReloadSeconds = 20;
  // The trace's name of a source number (0 to 6), or empty.
  static const char* SourceName(int Priority);
  // The trace's record of a full-screen ad put on screen.
  void ReportFullScreenAd(const char* format, const char* source);

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;

 private:
  void CreateAdapters();
  void LoadFullScreen(int type, bool LoadStatus, void (AdsManager::*load)());
  // The ad-unit tier of a source number (1 to 6), or null.
  UnitNetworkMonetization* Tier(int Priority) const;
  // The tier of a banner tier index (0 to 5), or null.
  UnitNetworkMonetization* BannerTier(int index) const { return Tier(index + 1); }
  std::array<UnitNetworkMonetization*, 6> Tiers() const;
  bool WalkSources(const std::vector<int>& priorities, bool (MonetizationManager::*source)(int));
  bool ShowFrom(int Priority, const char* format, bool (AdsManager::*isLoaded)(), void (AdsManager::*show)());

  // Banners and big banners work alike; each step is written once for a kind's fields.
  enum class BannerKind { Banner, BigBanner };
  struct BannerSlots;
  BannerSlots Slots(BannerKind kind);
  engine::Routine ReloadViews(BannerKind kind, int type, bool LoadStatus);
  void SetWanted(BannerKind kind, bool wanted);
  void ShowTier(BannerKind kind, int index, bool shown);
  void TierLoaded(BannerKind kind, int index);
  void TierFailed(BannerKind kind, int index);
};

}  // namespace KestrionMonetization
