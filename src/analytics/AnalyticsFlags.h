#pragma once
// The analytics manager's own record: which first-time events it has sent. The persistence
// manager keeps it in the store beside the player's progress.

class GA {
 public:
  bool FirstLoading = false;
  bool MainMenu = false;
  bool LevelSelection = false;

  template <class Self, class Visitor>
  static void Fields(Self& self, Visitor& v) {
    v("FirstLoading", self.FirstLoading);
    v("MainMenu", self.MainMenu);
    v("LevelSelection", self.LevelSelection);
  }
};
