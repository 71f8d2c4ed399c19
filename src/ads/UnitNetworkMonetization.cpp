/*
 * Runs the ad-unit network's ads through load, show and reload. Interstitial and rewarded ads are
 * rebuilt on each load and loaded again after closing, whereas a banner view is built once,
 * hidden, and its load result reported to MonetizationManager under MyNumber. An app-open ad is
 * kept with its load time, expires by age, and is replaced after it is dismissed or fails to
 * present. Callbacks pass through the gate that the destructor closes.
 */
#include "ads/UnitNetworkMonetization.h"

#include "ads/MonetizationManager.h"
#include "platform/core/Engine.h"

namespace KestrionMonetization {

namespace {

// The position index counts into this table from 0, so the order of the entries is part of the
// configuration's meaning.
constexpr engine::AdPosition kBannerPositions[] = {engine::AdPosition::TopLeft,  engine::AdPosition::Top,
                                                   engine::AdPosition::TopRight, engine::AdPosition::BottomLeft,
                                                   engine::AdPosition::Bottom,   engine::AdPosition::BottomRight};
// The big banner has no centre positions.
constexpr engine::AdPosition kBigBannerPositions[] = {engine::AdPosition::TopLeft, engine::AdPosition::TopRight,
                                                      engine::AdPosition::BottomLeft, engine::AdPosition::BottomRight};

template <std::size_t N>
void AssignPosition(engine::AdPosition& position, const engine::AdPosition (&table)[N], int index) {
  // An index outside the table keeps the earlier position, Bottom at first. Index 4 is Bottom for
  // the banner but lies past the big banner's four entries, so it changes nothing there.
  if (index >= 0 && static_cast<std::size_t>(index) < N) position = table[index];
}

MonetizationManager* Mediation() { return MonetizationManager::instance.Get(); }

}  // namespace

UnitNetworkMonetization::UnitNetworkMonetization(engine::AdSimulator& sdk, std::string IntId, std::string RewId,
                                                 std::string BanId, std::string BigBanId, int BanW, int BanH,
                                                 int BigBanW, int BigBanH, int Number)
    : InterstitialAdID(std::move(IntId)),
      RewardedAdID(std::move(RewId)),
      BannerAdId(std::move(BanId)),
      BigBannerAdId(std::move(BigBanId)),
      BannerWidth(BanW),
      BannerHeight(BanH),
      MyNumber(Number),
      BigBannerWidth(BigBanW),
      BigBannerHeight(BigBanH),
      sdk_(sdk),
      network_(sdk) {}

// Sets up app-open use alone: the other ad ids stay empty and MyNumber stays 0.
UnitNetworkMonetization::UnitNetworkMonetization(engine::AdSimulator& sdk, std::string AppOpenId)
    : AppOpenAdId(std::move(AppOpenId)), sdk_(sdk), network_(sdk) {}

// Handlers held by the network and work still queued capture `this`; closing the gate stops them
// from reaching it.
UnitNetworkMonetization::~UnitNetworkMonetization() { gate_->Close(); }

double UnitNetworkMonetization::NowUtc() const { return sdk_.engine().clock.NowUtcSeconds(); }

void UnitNetworkMonetization::OnMainThread(std::function<void()> work) {
  network_.ExecuteInUpdate(engine::Guarded(gate_, std::move(work)));
}

// Interstitial.

void UnitNetworkMonetization::LoadInterstitial() {
  // Replaces any earlier ad, whose handlers go with it, so all are attached anew, and before
  // LoadAd so that no result can come ahead of them.
  interstitialAd.emplace(sdk_, InterstitialAdID);
  interstitialAd->OnAdLoaded(Handler([this] { HandleOnIntAdLoaded(); }));
  interstitialAd->OnAdFailedToLoad(Handler([this](const engine::AdError& e) { HandleOnIntAdFailedToLoad(e); }));
  interstitialAd->OnAdClosed(Handler([this] { HandleOnIntAdClosed(); }));
  interstitialAd->LoadAd(engine::AdRequest{});
}

void UnitNetworkMonetization::HandleOnIntAdLoaded() { InterstitialLoaded = true; }
// With the flag down, the next IsInterstitialLoaded call asks for another ad.
void UnitNetworkMonetization::HandleOnIntAdFailedToLoad(const engine::AdError&) { InterstitialLoaded = false; }
void UnitNetworkMonetization::HandleOnIntAdClosed() {
  // Deferred because LoadInterstitial destroys the ad whose close notification is still running.
  OnMainThread([this] { LoadInterstitial(); });
}

// Asking has a side effect: with the flag down, the call starts a load itself and still answers
// false, so only a later call can answer true.
bool UnitNetworkMonetization::IsInterstitialLoaded() {
  if (InterstitialLoaded) return true;
  LoadInterstitial();
  return false;
}

void UnitNetworkMonetization::ShowInterstitial() {
  if (interstitialAd) interstitialAd->Show();
}

// Rewarded.

void UnitNetworkMonetization::LoadRewarded() {
  rewardedAd.emplace(sdk_, RewardedAdID);
  rewardedAd->OnAdLoaded(Handler([this] { HandleRewardedAdLoaded(); }));
  rewardedAd->OnAdFailedToLoad(Handler([this](const engine::AdError& e) { HandleRewardedAdFailedToLoad(e); }));
  rewardedAd->OnUserEarnedReward(Handler([this](const engine::Reward& r) { HandleUserEarnedReward(r); }));
  rewardedAd->OnAdClosed(Handler([this] { HandleRewardedAdClosed(); }));
  rewardedAd->LoadAd(engine::AdRequest{});
}

void UnitNetworkMonetization::HandleRewardedAdLoaded() { RewardedLoaded = true; }
void UnitNetworkMonetization::HandleRewardedAdFailedToLoad(const engine::AdError&) { RewardedLoaded = false; }
void UnitNetworkMonetization::HandleRewardedAdClosed() {
  // Deferred for the same reason as the interstitial's reload: loading replaces the ad that is
  // reporting.
  OnMainThread([this] { LoadRewarded(); });
}
void UnitNetworkMonetization::HandleUserEarnedReward(const engine::Reward&) {
  // The network reports the reward while the video is still up; the game is paid once it has closed,
  // so extra time never runs under the video.
  OnMainThread([this] {
    // The inner lambda holds a copy of onReward and not `this`, so a reward waiting for the video
    // to close is still paid if the adapter is destroyed meanwhile.
    sdk_.engine().WhenUncovered([reward = onReward] {
      if (reward) reward();
    });
  });
}

bool UnitNetworkMonetization::IsRewardedLoaded() {
  if (RewardedLoaded) return true;
  LoadRewarded();
  return false;
}

void UnitNetworkMonetization::ShowRewarded() {
  if (rewardedAd) rewardedAd->Show();
}

// Banner and big banner: one view each.

void UnitNetworkMonetization::AssignBannerPosition(int PositionIndex) {
  // The position must be set before the load, since CreateView reads it only when it builds the
  // view.
  AssignPosition(BannerAdPositions, kBannerPositions, PositionIndex);
  LoadBanner();
}

void UnitNetworkMonetization::LoadBanner() {
  CreateView(bannerAd, BannerAdId, {BannerWidth, BannerHeight}, BannerAdPositions,
             &UnitNetworkMonetization::HandleOnBannerAdLoaded, &UnitNetworkMonetization::HandleOnBannerAdFailedToLoad);
}

void UnitNetworkMonetization::ShowBanner() {
  if (bannerAd) bannerAd->Show();
}
void UnitNetworkMonetization::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

// Success and failure call different manager methods, both with this tier's number, so the manager
// can tell which tier answered.
void UnitNetworkMonetization::HandleOnBannerAdLoaded() { Report(&MonetizationManager::BannerPriority); }
void UnitNetworkMonetization::HandleOnBannerAdFailedToLoad(const engine::AdError&) {
  Report(&MonetizationManager::OnBannerLoadFail);
}

void UnitNetworkMonetization::AssignBigBannerPosition(int PositionIndex) {
  AssignPosition(BigBannerAdPositions, kBigBannerPositions, PositionIndex);
  LoadBigBanner();
}

void UnitNetworkMonetization::LoadBigBanner() {
  CreateView(bigbannerAd, BigBannerAdId, {BigBannerWidth, BigBannerHeight}, BigBannerAdPositions,
             &UnitNetworkMonetization::HandleOnBigBannerAdLoaded,
             &UnitNetworkMonetization::HandleOnBigBannerAdFailedToLoad);
}

void UnitNetworkMonetization::ShowBigBanner() {
  if (bigbannerAd) bigbannerAd->Show();
}
void UnitNetworkMonetization::HideBigBanner() {
  if (bigbannerAd) bigbannerAd->Hide();
}

void UnitNetworkMonetization::HandleOnBigBannerAdLoaded() { Report(&MonetizationManager::BigBannerPriority); }
void UnitNetworkMonetization::HandleOnBigBannerAdFailedToLoad(const engine::AdError&) {
  Report(&MonetizationManager::OnBigBannerLoadFail);
}

// A view is created once, hidden, at the position of that moment; later assignments do not move it.
void UnitNetworkMonetization::CreateView(std::optional<engine::BannerView>& view, const std::string& adId,
                                         engine::AdSize size, engine::AdPosition position,
                                         void (UnitNetworkMonetization::*loaded)(),
                                         void (UnitNetworkMonetization::*failed)(const engine::AdError&)) {
  // Further loads do nothing once a view exists, whatever its first load came to.
  if (view) return;
  view.emplace(sdk_, adId, size, position);
  // The member pointers let the banner and the big banner share this code while each reports to
  // its own handlers.
  view->OnBannerAdLoaded(Handler([this, loaded] { (this->*loaded)(); }));
  view->OnBannerAdLoadFailed(Handler([this, failed](const engine::AdError& e) { (this->*failed)(e); }));
  view->LoadAd(engine::AdRequest{});
  // Keeps the view off the screen until ShowBanner or ShowBigBanner is called.
  view->Hide();
}

// The mediation's banner lists are not locked: their reports go through the main thread.
void UnitNetworkMonetization::Report(void (MonetizationManager::*report)(int)) {
  OnMainThread([this, report] {
    if (auto* m = Mediation()) (m->*report)(MyNumber);
  });
}

// App-open.

bool UnitNetworkMonetization::IsAppOpenAvailable() const {
  // Age must be strictly below the limit: an ad loaded at second 1000 is available at 15399 but
  // not at 15400, when exactly 4 hours have passed.
  return appopenAd && AppOpenLoadTime && (NowUtc() - *AppOpenLoadTime) / 3600.0 < kAppOpenLifetimeHours;
}

void UnitNetworkMonetization::AssignAppOpenOrientation(engine::ScreenOrientation Orientation) {
  // Takes effect at the next load; an ad already loaded keeps the orientation it was requested
  // with.
  AppOpenOrientation = Orientation;
}

void UnitNetworkMonetization::LoadAppOpen() {
  // A fresh ad is kept; an expired one stays in place until its successor arrives.
  if (IsAppOpenAvailable()) return;
  engine::AppOpenAd::Load(sdk_, AppOpenAdId, AppOpenOrientation.value_or(engine::ScreenOrientation::LandscapeLeft),
                          engine::AdRequest{},
                          Handler([this](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
                            if (error) return;  // no retry: the next load follows the next shown ad
                            // Ad and time are stored together on the main thread, so an age is
                            // never measured against another ad's time. The lifetime counts from
                            // here, not from the request.
                            OnMainThread([this, ad] {
                              appopenAd = ad;
                              AppOpenLoadTime = NowUtc();
                            });
                          }));
}

void UnitNetworkMonetization::ShowAppOpen() {
  // A missing or expired ad shows nothing, and no load is started here.
  if (!IsAppOpenAvailable() || AppOpenShowingAd) return;
  appopenAd->OnAdDidDismissFullScreenContent(
      Handler([this] { OnMainThread([this] { HandleAdDidDismissFullScreenContent(); }); }));
  // The error is copied into the queued work because the reference is only good during the
  // callback.
  appopenAd->OnAdFailedToPresentFullScreenContent(Handler(
      [this](const engine::AdError& e) { OnMainThread([this, e] { HandleAdFailedToPresentFullScreenContent(e); }); }));
  appopenAd->OnAdDidPresentFullScreenContent(
      Handler([this] { OnMainThread([this] { HandleAdDidPresentFullScreenContent(); }); }));
  appopenAd->Show();
}

void UnitNetworkMonetization::HandleAdDidPresentFullScreenContent() {
  // Raised once the ad is really on screen and lowered on dismissal; until then ShowAppOpen
  // refuses.
  AppOpenShowingAd = true;
  if (auto* m = Mediation()) m->ReportFullScreenAd("appopen", "AppOpen");
}

void UnitNetworkMonetization::HandleAdDidDismissFullScreenContent() {
  // Must come before LoadAppOpen: an ad still held and, say, one hour old would count as available
  // and stop the new load.
  appopenAd.reset();
  AppOpenShowingAd = false;
  LoadAppOpen();
}

void UnitNetworkMonetization::HandleAdFailedToPresentFullScreenContent(const engine::AdError&) {
  // Dropped first so that the load below is not refused.
  appopenAd.reset();
  LoadAppOpen();
}

}  // namespace KestrionMonetization
