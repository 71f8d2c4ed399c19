#pragma once
// The ad configuration document as read: one text per key, named exactly like the key.
// A key the document leaves out (or gives a non-text value) reads as the empty text, which every
// conversion rule treats the same as an absent key.

#include <string>

#include "ads/AdConfigKeys.h"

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

  // Each member by its key (the JSON reader's view of the record).
  template <class Visitor>
  void Fields(Visitor& v) {
    VisitAdConfigDocument(*this, v);
  }
};
