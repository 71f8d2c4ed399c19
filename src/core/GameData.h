#pragma once
// The player's progress: one shared record for the whole process, referenced by every screen.

#include <vector>

class GameData {
 public:
  static constexpr int kLevelCount = 10;

  int LevelCompleted = 0;
  int Coins = 0;
  int TotalScores = 0;
  int TotalStars = 0;
  std::vector<int> LevelStars;  // best stars of levels 0 to 9; a fresh record has none
  bool FirstTime = false;

  // The record as the game ships it: first run still to do, ten empty star entries.
  static GameData InitialAsset();

  template <class Visitor>
  void Fields(Visitor& v) {
    v("LevelCompleted", LevelCompleted);
    v("Coins", Coins);
    v("TotalScores", TotalScores);
    v("TotalStars", TotalStars);
    v("LevelStars", LevelStars);
    v("FirstTime", FirstTime);
  }
};

// The one-time analytics flags.
class GA {
 public:
  bool FirstLoading = false;
  bool MainMenu = false;
  bool LevelSelection = false;

  template <class Visitor>
  void Fields(Visitor& v) {
    v("FirstLoading", FirstLoading);
    v("MainMenu", MainMenu);
    v("LevelSelection", LevelSelection);
  }
};
