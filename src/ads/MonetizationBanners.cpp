// The banner half of the mediation manager: for each kind, the tiers whose view has loaded, the
// selected tier (the best one at the last load report) and whether the current screen wants it.

#include <algorithm>

#include "ads/MonetizationManager.h"
#include "platform/core/Engine.h"

namespace KestrionMonetization {

struct MonetizationManager::BannerSlots {
  const char* traceKind;
  std::vector<int>& list;
  int& min;
  int& prevMin;
  bool& canShow;
  int position;
  void (AdsManager::*assignPosition)(int);
  void (AdsManager::*show)();
  void (AdsManager::*hide)();
  std::optional<engine::BannerView> UnitNetworkMonetization::*view;
};

MonetizationManager::BannerSlots MonetizationManager::Slots(BannerKind kind) {
  if (kind == BannerKind::Banner)
    return {"banner",
            CurrentBannerPriorities,
            MinNumberBannerList,
            PrevMinNumberBannerList,
            CanShowBanner,
            BPos,
            &AdsManager::AssignBannerPosition,
            &AdsManager::ShowBanner,
            &AdsManager::HideBanner,
            &UnitNetworkMonetization::bannerAd};
  return {"bigbanner",
          CurrentBigBannerPriorities,
          MinNumberBigBannerList,
          PrevMinNumberBigBannerList,
          CanShowBigBanner,
          BBPos,
          &AdsManager::AssignBigBannerPosition,
          &AdsManager::ShowBigBanner,
          &AdsManager::HideBigBanner,
          &UnitNetworkMonetization::bigbannerAd};
}

// The first pass creates every tier's view, hidden, and starts its load; later passes change
// nothing on screen. The routine lives as long as the manager, across every scene.
engine::Routine MonetizationManager::ReloadViews(BannerKind kind, int type, bool LoadStatus) {
  for (;;) {
    if (LoadStatus && type == 1) {
      const BannerSlots s = Slots(kind);
      for (UnitNetworkMonetization* tier : Tiers())
        if (tier) (tier->*s.assignPosition)(s.position);
    }
    co_await engine::WaitForSeconds(kBannerReloadSeconds);
    type = 1;
    LoadStatus = UnitNetworkInitialized;
  }
}

void MonetizationManager::ShowTier(BannerKind kind, int index, bool shown) {
  UnitNetworkMonetization* tier = BannerTier(index);
  if (!tier) return;
  const BannerSlots s = Slots(kind);
  (tier->*(shown ? s.show : s.hide))();
  // Only a view that exists is shown or hidden; before the first pass there is none.
  if (tier->*s.view) engine().trace.Emit("banner", {{"kind", s.traceKind}, {"shown", shown}, {"tier", index}});
}

// Before the network is up a screen's wish is dropped, not remembered.
void MonetizationManager::SetWanted(BannerKind kind, bool wanted) {
  if (!UnitNetworkInitialized) return;
  const BannerSlots s = Slots(kind);
  s.canShow = wanted;
  ShowTier(kind, s.min, wanted);
}

void MonetizationManager::TierLoaded(BannerKind kind, int index) {
  const BannerSlots s = Slots(kind);
  if (std::find(s.list.begin(), s.list.end(), index) == s.list.end()) s.list.push_back(index);
  s.min = *std::min_element(s.list.begin(), s.list.end());
  if (s.min != s.prevMin) {
    ShowTier(kind, s.prevMin, false);
    if (s.canShow) ShowTier(kind, s.min, true);
  }
  s.prevMin = s.min;
}

// The failed tier stays selected until the next load report of any tier.
void MonetizationManager::TierFailed(BannerKind kind, int index) { std::erase(Slots(kind).list, index); }

engine::Routine MonetizationManager::LoadBanner(int type, bool LoadStatus) {
  return ReloadViews(BannerKind::Banner, type, LoadStatus);
}
void MonetizationManager::ShowBanner(bool BannerCheck) { SetWanted(BannerKind::Banner, BannerCheck); }
void MonetizationManager::ShowBanner(int comingPriorityIndex) {
  ShowTier(BannerKind::Banner, comingPriorityIndex, true);
}
void MonetizationManager::JustHideBanner(int comingPriorityIndex) {
  ShowTier(BannerKind::Banner, comingPriorityIndex, false);
}
void MonetizationManager::HideBanner() {
  CanShowBanner = false;
  JustHideBanner(MinNumberBannerList);
}
void MonetizationManager::BannerPriority(int comingIndex) { TierLoaded(BannerKind::Banner, comingIndex); }
void MonetizationManager::OnBannerLoadFail(int comingIndex) { TierFailed(BannerKind::Banner, comingIndex); }

engine::Routine MonetizationManager::LoadBigBanner(int type, bool LoadStatus) {
  return ReloadViews(BannerKind::BigBanner, type, LoadStatus);
}
void MonetizationManager::ShowBigBanner(bool BigBannerCheck) { SetWanted(BannerKind::BigBanner, BigBannerCheck); }
void MonetizationManager::ShowBigBanner(int comingPriorityIndex) {
  ShowTier(BannerKind::BigBanner, comingPriorityIndex, true);
}
void MonetizationManager::JustHideBigBanner(int comingPriorityIndex) {
  ShowTier(BannerKind::BigBanner, comingPriorityIndex, false);
}
void MonetizationManager::HideBigBanner() {
  CanShowBigBanner = false;
  JustHideBigBanner(MinNumberBigBannerList);
}
void MonetizationManager::BigBannerPriority(int comingIndex) { TierLoaded(BannerKind::BigBanner, comingIndex); }
void MonetizationManager::OnBigBannerLoadFail(int comingIndex) { TierFailed(BannerKind::BigBanner, comingIndex); }

}  // namespace KestrionMonetization
