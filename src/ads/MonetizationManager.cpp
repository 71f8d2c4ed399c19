/*
 * Builds the ad adapters, brings the ad-unit network up and answers requests for full-screen and
 * app-open ads. Start creates the adapters and then initialises the network, whose report is
 * passed to the main thread, sets UnitNetworkInitialized and starts the first loads. A later
 * interstitial or rewarded request turns the configured priorities into a list, which WalkSources
 * tries in order through ShowFrom. The two initialised flags gate every source, so a request made
 * before its network is up finds nothing there.
 */
#include "ads/MonetizationManager.h"

#include "ads/AdTiers.h"
#include "platform/core/Engine.h"
#include "platform/core/Registration.h"
#include "platform/core/Services.h"

namespace KestrionMonetization {

engine::Ref<MonetizationManager> MonetizationManager::instance;

const engine::BehaviourClass& MonetizationManager::Class() const {
  // Built on the first call and shared by all instances, so the returned reference stays valid.
  static const auto cls = ENGINE_BEHAVIOUR(MonetizationManager, HideBanner, HideBigBanner, ShowRewarded, LoadAppOpen);
  return cls;
}

void MonetizationManager::Awake() { RegisterProcessWide(*this, instance); }

void MonetizationManager::Start() {
  if (!MData) {
    engine().log.Error("MonetizationManager has no ad configuration; no ads will be served.");
    return;
  }
  // The adapters must exist before Initialize is called, because the network's report loads
  // through them. Without a configuration neither step happens and the adapter pointers stay null,
  // which is why later methods test them.
  CreateAdapters();
  engine::UnitAdNetwork network(engine().services().ads);
  // The network reports on its own threads; the manager acts on the main thread.
  const engine::Ref<MonetizationManager> self(*this);
  // The network handle is captured by value because the local is gone once Start returns. The
  // manager reference is tested inside the queued step, since the manager may have gone between
  // the report and the main thread's turn.
  network.Initialize([self, network](const engine::InitializationStatus&) {
    network.ExecuteInUpdate([self] {
      if (self) self->OnUnitNetworkInitialized();
    });
  });
  network.AppStateChanged([self, network](engine::AppState state) {
    network.ExecuteInUpdate([self, state] {
      if (self) self->OnAppStateChanged(state);
    });
  });
}

// isTesting is read only here: all six tiers then serve the same sample units.
void MonetizationManager::CreateAdapters() {
  engine::AdSimulator& sdk = engine().services().ads;
  placement =
      std::make_unique<PlacementNetworkMonetization>(sdk, PlacementAppId, PlacementInt, PlacementRew, MData->isTesting);
  const bool testing = MData->isTesting;
  // Counts from 0 for UltraHigh to 5 for SimpleLow, one less than the tier's number in a priority
  // list.
  int number = 0;
  for (const TierFields& tier : TierTable()) {
    // The row holds references, so this assignment fills the manager's own pointer, such as
    // UltraHigh, even though the row is const.
    tier.adapter = std::make_unique<UnitNetworkMonetization>(
        sdk, testing ? ITID : tier.interstitial, testing ? RTID : tier.rewarded, testing ? BTID : tier.banner,
        testing ? BBTID : tier.bigBanner, BW, BH, BBW, BBH, number++);
  }
  AppOpen = std::make_unique<UnitNetworkMonetization>(sdk, testing ? AppOpenTestID : UnitAppOpen);
  // The callback is copied here, so onReward has to be set before Start runs; a later change does
  // not reach the adapters.
  placement->onReward = onReward;
  for (UnitNetworkMonetization* tier : Tiers()) tier->onReward = onReward;
}

void MonetizationManager::OnUnitNetworkInitialized() {
  // Set before anything else because ShowFrom and SetWanted turn requests away until it is true.
  // Type 1 with a true status also lets both banner routines do their first pass before their
  // first wait.
  UnitNetworkInitialized = true;
  LoadInterstitialMediation(1, true);
  LoadRewardedVideoMediation(1, UnitNetworkInitialized);
  StartCoroutine(LoadBanner(1, UnitNetworkInitialized));
  StartCoroutine(LoadBigBanner(1, UnitNetworkInitialized));
  LoadAppOpen();
}

void MonetizationManager::OnPlacementNetworkInitialized() {
  // Until this runs, ShowFrom refuses source 0 even though the placement adapter already exists.
  PlacementNetworkInitialized = true;
  LoadInterstitialMediation(0, true);
  LoadRewardedVideoMediation(0, true);
}

std::array<MonetizationManager::TierFields, 6> MonetizationManager::TierTable() {
  // The ids must follow the member order of TierFields: all four are strings, so a swapped pair
  // would still compile. The rows must keep the order of Tiers().
  return {{{UnitUltraHighInt, UnitUltraHighRew, UnitUltraHighB, UnitUltraHighBB, UltraHigh},
           {UnitSuperHighInt, UnitSuperHighRew, UnitSuperHighB, UnitSuperHighBB, SuperHigh},
           {UnitSimpleHighInt, UnitSimpleHighRew, UnitSimpleHighB, UnitSimpleHighBB, SimpleHigh},
           {UnitSuperMedInt, UnitSuperMedRew, UnitSuperMedB, UnitSuperMedBB, SuperMed},
           {UnitSimpleMedInt, UnitSimpleMedRew, UnitSimpleMedB, UnitSimpleMedBB, SimpleMed},
           {UnitSimpleLowInt, UnitSimpleLowRew, UnitSimpleLowB, UnitSimpleLowBB, SimpleLow}}};
}

std::array<UnitNetworkMonetization*, 6> MonetizationManager::Tiers() const {
  return {UltraHigh.get(), SuperHigh.get(), SimpleHigh.get(), SuperMed.get(), SimpleMed.get(), SimpleLow.get()};
}

UnitNetworkMonetization* MonetizationManager::Tier(int Priority) const {
  // Source 1 maps to index 0 and source 6 to index 5. Source 0 gives null here, as ShowFrom picks
  // the placement adapter itself.
  if (Priority < 1 || Priority > 6) return nullptr;
  return Tiers()[static_cast<std::size_t>(Priority - 1)];
}

// Type 1 loads every ad-unit tier, type 0 the placement network.
void MonetizationManager::LoadFullScreen(int type, bool LoadStatus, void (AdsManager::*load)()) {
  if (!LoadStatus) return;
  if (type == 1)
    for (UnitNetworkMonetization* tier : Tiers())
      if (tier) (tier->*load)();
  if (type == 0 && placement) (placement.get()->*load)();
}

void MonetizationManager::LoadInterstitialMediation(int type, bool LoadStatus) {
  LoadFullScreen(type, LoadStatus, &AdsManager::LoadInterstitial);
}

void MonetizationManager::LoadRewardedVideoMediation(int type, bool LoadStatus) {
  LoadFullScreen(type, LoadStatus, &AdsManager::LoadRewarded);
}

// Full-screen ads.

const char* MonetizationManager::SourceName(int Priority) {
  if (Priority == 0) return "placement";
  if (Priority < 1 || Priority > 6) return "";
  return kUnitTierNames[static_cast<std::size_t>(Priority - 1)].data();  // literals, so NUL-terminated
}

void MonetizationManager::ReportFullScreenAd(const char* format, const char* source) {
  engine().trace.Emit("ad", {{"format", format}, {"source", source}});
}

bool MonetizationManager::ShowFrom(int Priority, const char* format, bool (AdsManager::*isLoaded)(),
                                   void (AdsManager::*show)()) {
  // Stays null for a number outside 0 to 6 or a network that is not up yet, and the walk then
  // moves on.
  AdsManager* source = nullptr;
  if (Priority == 0 && PlacementNetworkInitialized) source = placement.get();
  if (Priority >= 1 && Priority <= 6 && UnitNetworkInitialized) source = Tier(Priority);
  // The query comes only once the network is up; an unloaded tier starts a new load when asked.
  if (!source || !(source->*isLoaded)()) return false;
  // A tier still counts as loaded between a close and its reload's answer, though the network has
  // nothing to show then; only an ad that went on screen is reported.
  const int shownBefore = engine().services().ads.overlay().fullScreenShows();
  (source->*show)();
  if (engine().services().ads.overlay().fullScreenShows() != shownBefore)
    ReportFullScreenAd(format, SourceName(Priority));
  // True means the source counted as loaded, even if nothing went on screen, so the walk ends
  // here.
  return true;
}

bool MonetizationManager::SwitchInterstitial(int Priority) {
  return ShowFrom(Priority, "interstitial", &AdsManager::IsInterstitialLoaded, &AdsManager::ShowInterstitial);
}

bool MonetizationManager::SwitchRewarded(int Priority) {
  return ShowFrom(Priority, "rewarded", &AdsManager::IsRewardedLoaded, &AdsManager::ShowRewarded);
}

bool MonetizationManager::WalkSources(const std::vector<int>& priorities, bool (MonetizationManager::*source)(int)) {
  // With priorities 1, 2, 3 and only tier 3 loaded, tiers 1 and 2 are asked first and the walk
  // stops at 3. An empty list gives false.
  for (const int priority : priorities)
    if ((this->*source)(priority)) return true;
  return false;
}

void MonetizationManager::ShowInterstitial(bool AdCheck) {
  // The caller decides by passing its own switch, whereas ShowRewarded reads its flag from the
  // configuration.
  if (AdCheck) PrioritySettingInterstitial();
}

void MonetizationManager::PrioritySettingInterstitial() {
  if (!MData) return;
  const MonetizationData& d = *MData;
  // The priorities are read on each request, so a configuration that arrives after Start applies
  // from the next ad.
  WalkSources({d.PI1, d.PI2, d.PI3, d.PI4, d.PI5, d.PI6, d.PI7}, &MonetizationManager::SwitchInterstitial);
}

void MonetizationManager::ShowRewarded() {
  if (MData && MData->RewardedVideo) PrioritySettingRewarded();
}

void MonetizationManager::PrioritySettingRewarded() {
  if (!MData) return;
  const MonetizationData& d = *MData;
  WalkSources({d.PR1, d.PR2, d.PR3, d.PR4, d.PR5, d.PR6, d.PR7}, &MonetizationManager::SwitchRewarded);
}

// App-open.

void MonetizationManager::LoadAppOpen() {
  if (!AppOpen) return;
  AppOpen->AssignAppOpenOrientation(AppOpenOrientation);
  AppOpen->LoadAppOpen();
}

void MonetizationManager::AssignAppOpenOrientation(engine::ScreenOrientation Orientation) {
  // Changes the adapter only; LoadAppOpen later assigns the AppOpenOrientation field again.
  if (AppOpen) AppOpen->AssignAppOpenOrientation(Orientation);
}

void MonetizationManager::OnAppStateChanged(engine::AppState state) {
  // MData->AppOpen is the configured switch, while the plain AppOpen is the adapter; both are
  // checked on every return to the foreground.
  if (state == engine::AppState::Foreground && MData && MData->AppOpen && AppOpen) AppOpen->ShowAppOpen();
}

}  // namespace KestrionMonetization
