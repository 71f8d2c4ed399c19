#pragma once
// The player's progress: one shared record for the whole process, referenced by every screen.

#include <vector>

#include "analytics/AnalyticsFlags.h"  // GA, kept in the record beside the progress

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

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& v) {
    v("LevelCompleted", self.LevelCompleted);
    v("Coins", self.Coins);
    v("TotalScores", self.TotalScores);
    v("TotalStars", self.TotalStars);
    v("LevelStars", self.LevelStars);
    v("FirstTime", self.FirstTime);
  }
};
