#pragma once
// The shared ad configuration: test ads, the tier order of the full-screen ad walks, and the
// interstitial, banner and big-banner switches. One record lives for the whole process and every
// user holds a reference to it.
//
// Priorities are tier numbers: 0 the placement network, 1 to 6 the ad-unit tiers from UltraHigh
// down to SimpleLow. The initial values are those a fill from an unreadable server gives.

#include "platform/trace/Trace.h"

struct MonetizationData {
  bool isTesting = false;

  int PI1 = 1, PI2 = 2, PI3 = 3, PI4 = 4, PI5 = 5, PI6 = 6, PI7 = 0;
  // Banner and big-banner priorities are kept but not consulted: their order is fixed.
  int PB1 = 1, PB2 = 2, PB3 = 3, PB4 = 4, PB5 = 5, PB6 = 6;
  int PR1 = 1, PR2 = 2, PR3 = 3, PR4 = 4, PR5 = 5, PR6 = 6, PR7 = 0;
  int PBB1 = 1, PBB2 = 2, PBB3 = 3, PBB4 = 4, PBB5 = 5, PBB6 = 6;

  // Interstitials, one per button hook.
  bool PlayBtnInt = true, LevelBtnInt = true, CompleteInt = true, FailInt = true;
  bool PauseBtnInt = true, HomeBtnInt = true, ExitBtnInt = true;
  // Banners, one per screen.
  bool FirstSceneB = true, MainMenuB = true, SettingB = true, InfoB = true;
  bool ExitB = true, StoreB = true, LoadingB = true, LevelSelectionB = true;
  bool ModeSelectionB = true, CharacterSelectionB = true, GarageSelectionB = true, GamePlayB = true;
  bool PauseB = true, CompleteB = true, FailB = true, WatchVideoB = true;
  bool OtherSceneB = true;
  bool RewardedVideo = true;
  bool AppOpen = true;
  // Big banners, one per screen; the main menu and gameplay screens have none.
  bool FirstSceneBB = true, SettingBB = true, InfoBB = true, ExitBB = true;
  bool StoreBB = true, LoadingBB = true, LevelSelectionBB = true, ModeSelectionBB = true;
  bool CharacterSelectionBB = true, GarageSelectionBB = true, PauseBB = true, CompleteBB = true;
  bool FailBB = true, WatchVideoBB = true, OtherSceneBB = true;

  // Every field by name, in declared order (the "config" trace event's fields).
  engine::Json TraceFields() const;

  template <class Visitor>
  void Fields(Visitor& v) {
    v("isTesting", isTesting);
    v("PI1", PI1);
    v("PI2", PI2);
    v("PI3", PI3);
    v("PI4", PI4);
    v("PI5", PI5);
    v("PI6", PI6);
    v("PI7", PI7);
    v("PB1", PB1);
    v("PB2", PB2);
    v("PB3", PB3);
    v("PB4", PB4);
    v("PB5", PB5);
    v("PB6", PB6);
    v("PR1", PR1);
    v("PR2", PR2);
    v("PR3", PR3);
    v("PR4", PR4);
    v("PR5", PR5);
    v("PR6", PR6);
    v("PR7", PR7);
    v("PBB1", PBB1);
    v("PBB2", PBB2);
    v("PBB3", PBB3);
    v("PBB4", PBB4);
    v("PBB5", PBB5);
    v("PBB6", PBB6);
    v("PlayBtnInt", PlayBtnInt);
    v("LevelBtnInt", LevelBtnInt);
    v("CompleteInt", CompleteInt);
    v("FailInt", FailInt);
    v("PauseBtnInt", PauseBtnInt);
    v("HomeBtnInt", HomeBtnInt);
    v("ExitBtnInt", ExitBtnInt);
    v("FirstSceneB", FirstSceneB);
    v("MainMenuB", MainMenuB);
    v("SettingB", SettingB);
    v("InfoB", InfoB);
    v("ExitB", ExitB);
    v("StoreB", StoreB);
    v("LoadingB", LoadingB);
    v("LevelSelectionB", LevelSelectionB);
    v("ModeSelectionB", ModeSelectionB);
    v("CharacterSelectionB", CharacterSelectionB);
    v("GarageSelectionB", GarageSelectionB);
    v("GamePlayB", GamePlayB);
    v("PauseB", PauseB);
    v("CompleteB", CompleteB);
    v("FailB", FailB);
    v("WatchVideoB", WatchVideoB);
    v("OtherSceneB", OtherSceneB);
    v("RewardedVideo", RewardedVideo);
    v("AppOpen", AppOpen);
    v("FirstSceneBB", FirstSceneBB);
    v("SettingBB", SettingBB);
    v("InfoBB", InfoBB);
    v("ExitBB", ExitBB);
    v("StoreBB", StoreBB);
    v("LoadingBB", LoadingBB);
    v("LevelSelectionBB", LevelSelectionBB);
    v("ModeSelectionBB", ModeSelectionBB);
    v("CharacterSelectionBB", CharacterSelectionBB);
    v("GarageSelectionBB", GarageSelectionBB);
    v("PauseBB", PauseBB);
    v("CompleteBB", CompleteBB);
    v("FailBB", FailBB);
    v("WatchVideoBB", WatchVideoBB);
    v("OtherSceneBB", OtherSceneBB);
  }
};
