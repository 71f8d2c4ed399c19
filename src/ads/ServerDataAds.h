#pragma once
// The ad configuration document as read: one text per key, named exactly like the key.
// A key the document leaves out (or gives a non-text value) reads as the empty text, which every
// conversion rule treats the same as an absent key.

#include <string>

struct ServerDataAds {
  std::string isTesting;
  std::string PI1, PI2, PI3, PI4, PI5, PI6, PI7;
  std::string PB1, PB2, PB3, PB4, PB5, PB6;
  std::string PR1, PR2, PR3, PR4, PR5, PR6, PR7;
  std::string PBB1, PBB2, PBB3, PBB4, PBB5, PBB6;
  std::string PlayBtnInt, LevelBtnInt, CompleteInt, FailInt, PauseBtnInt, HomeBtnInt, ExitBtnInt;
  std::string RewardedVideo, AppOpen;
  std::string FirstSceneB, MainMenuB, SettingB, InfoB, ExitB, StoreB;
  std::string LoadingB, LevelSelectionB, ModeSelectionB, CharacterSelectionB, GarageSelectionB, GamePlayB;
  std::string PauseB, CompleteB, FailB, WatchVideoB, OtherSceneB;
  std::string FirstSceneBB, SettingBB, InfoBB, ExitBB, StoreBB, LoadingBB;
  std::string LevelSelectionBB, ModeSelectionBB, CharacterSelectionBB, GarageSelectionBB, PauseBB, CompleteBB;
  std::string FailBB, WatchVideoBB, OtherSceneBB;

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
    v("RewardedVideo", RewardedVideo);
    v("AppOpen", AppOpen);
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
