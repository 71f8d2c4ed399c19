#pragma once
// The shared ad configuration: test ads, the tier order of the full-screen ad walks, and the
// interstitial, banner and big-banner switches. One record lives for the whole process and every
// user holds a reference to it.
//
// Priorities are tier numbers: 0 the placement network, 1 to 6 the ad-unit tiers from UltraHigh
// down to SimpleLow. Each field's key, reading rule and fall-back are a row of AdConfigKeys.cpp;
// a fresh record holds every fall-back, as a fill from an unreadable server does.

#include "ads/AdConfigKeys.h"
#include "platform/trace/Trace.h"

struct MonetizationData {
  bool isTesting;

  int PI1, PI2, PI3, PI4, PI5, PI6, PI7;
  // Banner and big-banner priorities are kept but not consulted: their order is fixed.
  int PB1, PB2, PB3, PB4, PB5, PB6;
  int PR1, PR2, PR3, PR4, PR5, PR6, PR7;
  int PBB1, PBB2, PBB3, PBB4, PBB5, PBB6;

  // Interstitials, one per button hook.
  bool PlayBtnInt, LevelBtnInt, CompleteInt, FailInt, PauseBtnInt, HomeBtnInt, ExitBtnInt;
  // Banners, one per screen.
  bool FirstSceneB, MainMenuB, SettingB, InfoB, ExitB, StoreB, LoadingB, LevelSelectionB, ModeSelectionB;
  bool CharacterSelectionB, GarageSelectionB, GamePlayB, PauseB, CompleteB, FailB, WatchVideoB, OtherSceneB;
  bool RewardedVideo;
  bool AppOpen;
  // Big banners, one per screen; the main menu and gameplay screens have none.
  bool FirstSceneBB, SettingBB, InfoBB, ExitBB, StoreBB, LoadingBB, LevelSelectionBB, ModeSelectionBB;
  bool CharacterSelectionBB, GarageSelectionBB, PauseBB, CompleteBB, FailBB, WatchVideoBB, OtherSceneBB;

  MonetizationData();

  // Every field by name, in declared order (the "config" trace event's fields).
  engine::Json TraceFields() const;

  template <class Visitor>
  void Fields(Visitor& v) {
    VisitAdConfigRecord(*this, v);
  }
  template <class Visitor>
  void Fields(Visitor& v) const {
    VisitAdConfigRecord(*this, v);
  }
};
