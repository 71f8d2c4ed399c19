#include "ads/AdConfigKeys.h"

#include <array>

#include "ads/MonetizationData.h"
#include "ads/ServerDataAds.h"

namespace {

constexpr AdConfigKey Row(std::string_view key, AdConfigKind kind, int MonetizationData::*tier,
                          std::string ServerDataAds::*text, int fallBack) {
  return {key, kind, tier, nullptr, text, fallBack};
}
constexpr AdConfigKey Row(std::string_view key, AdConfigKind kind, bool MonetizationData::*flag,
                          std::string ServerDataAds::*text, bool fallBack) {
  return {key, kind, nullptr, flag, text, fallBack ? 1 : 0};
}

// A row names its key once, so the key, the record's field and the document's member cannot drift apart.
#define AD_KEY(name, kind, fallBack) \
  Row(#name, AdConfigKind::kind, &MonetizationData::name, &ServerDataAds::name, fallBack)

constexpr std::array kKeys = {
    AD_KEY(isTesting, TestingSwitch, false),
    // The interstitial walk, in order; the placement network (0) last.
    AD_KEY(PI1, Priority, 1),
    AD_KEY(PI2, Priority, 2),
    AD_KEY(PI3, Priority, 3),
    AD_KEY(PI4, Priority, 4),
    AD_KEY(PI5, Priority, 5),
    AD_KEY(PI6, Priority, 6),
    AD_KEY(PI7, Priority, 0),
    // Banner priorities are kept but not consulted: the banner order is fixed.
    AD_KEY(PB1, Priority, 1),
    AD_KEY(PB2, Priority, 2),
    AD_KEY(PB3, Priority, 3),
    AD_KEY(PB4, Priority, 4),
    AD_KEY(PB5, Priority, 5),
    AD_KEY(PB6, Priority, 6),
    // The rewarded walk, in order; the placement network (0) last.
    AD_KEY(PR1, Priority, 1),
    AD_KEY(PR2, Priority, 2),
    AD_KEY(PR3, Priority, 3),
    AD_KEY(PR4, Priority, 4),
    AD_KEY(PR5, Priority, 5),
    AD_KEY(PR6, Priority, 6),
    AD_KEY(PR7, Priority, 0),
    // Big-banner priorities: kept, not consulted.
    AD_KEY(PBB1, Priority, 1),
    AD_KEY(PBB2, Priority, 2),
    AD_KEY(PBB3, Priority, 3),
    AD_KEY(PBB4, Priority, 4),
    AD_KEY(PBB5, Priority, 5),
    AD_KEY(PBB6, Priority, 6),
    // Interstitials, one per button hook.
    AD_KEY(PlayBtnInt, Switch, true),
    AD_KEY(LevelBtnInt, Switch, true),
    AD_KEY(CompleteInt, Switch, true),
    AD_KEY(FailInt, Switch, true),
    AD_KEY(PauseBtnInt, Switch, true),
    AD_KEY(HomeBtnInt, Switch, true),
    AD_KEY(ExitBtnInt, Switch, true),
    // Full-screen formats beside the buttons' interstitials.
    AD_KEY(RewardedVideo, Switch, true),
    AD_KEY(AppOpen, Switch, true),
    // Banners, one per screen.
    AD_KEY(FirstSceneB, Switch, true),
    AD_KEY(MainMenuB, Switch, true),
    AD_KEY(SettingB, Switch, true),
    AD_KEY(InfoB, Switch, true),
    AD_KEY(ExitB, Switch, true),
    AD_KEY(StoreB, Switch, true),
    AD_KEY(LoadingB, Switch, true),
    AD_KEY(LevelSelectionB, Switch, true),
    AD_KEY(ModeSelectionB, Switch, true),
    AD_KEY(CharacterSelectionB, Switch, true),
    AD_KEY(GarageSelectionB, Switch, true),
    AD_KEY(GamePlayB, Switch, true),
    AD_KEY(PauseB, Switch, true),
    AD_KEY(CompleteB, Switch, true),
    AD_KEY(FailB, Switch, true),
    AD_KEY(WatchVideoB, Switch, true),
    AD_KEY(OtherSceneB, Switch, true),
    // Big banners, one per screen; the main menu and gameplay screens have none.
    AD_KEY(FirstSceneBB, Switch, true),
    AD_KEY(SettingBB, Switch, true),
    AD_KEY(InfoBB, Switch, true),
    AD_KEY(ExitBB, Switch, true),
    AD_KEY(StoreBB, Switch, true),
    AD_KEY(LoadingBB, Switch, true),
    AD_KEY(LevelSelectionBB, Switch, true),
    AD_KEY(ModeSelectionBB, Switch, true),
    AD_KEY(CharacterSelectionBB, Switch, true),
    AD_KEY(GarageSelectionBB, Switch, true),
    AD_KEY(PauseBB, Switch, true),
    AD_KEY(CompleteBB, Switch, true),
    AD_KEY(FailBB, Switch, true),
    AD_KEY(WatchVideoBB, Switch, true),
    AD_KEY(OtherSceneBB, Switch, true),
};

#undef AD_KEY

static_assert(kKeys.size() == 68, "the configuration document has 68 keys");

}  // namespace

std::span<const AdConfigKey> AdConfigKeys() { return kKeys; }

void AdConfigKey::WriteFallBack(MonetizationData& data) const {
  if (tier) data.*tier = fallBack;
  else data.*flag = fallBack != 0;
}
