// Analytics: screen events once per installation, level events every time.

#include <fstream>

#include <gtest/gtest.h>

#include "analytics/AnalyticsManager.h"
#include "core/GameManager.h"
#include "support/GameHarness.h"

namespace {

using KestrionAnalytics::AnalyticsManager;

// Flattens each analytics event to "status p1" or "status p1 p2", in the order traced, so a test
// can compare whole sequences as plain strings.
std::vector<std::string> Progressions(GameHarness& game) {
  std::vector<std::string> names;
  for (const auto& e : game.Events("analytics"))
    names.push_back(e["status"].get<std::string>() + " " + e["p1"].get<std::string>() +
                    (e.contains("p2") ? " " + e["p2"].get<std::string>() : ""));
  return names;
}

// Both runs share one folder, which stands for the installation. The inner scope destroys the
// first harness before the second opens the same folder.
TEST(Analytics, ScreenEventsAreSentOncePerInstallation) {
  TempFolder folder;
  {
    GameHarness game(folder.Path());
    game.ToMainMenu();
    game.Click("Canvas/MainPanel/PlayButton");
    game.UntilScene("Level", 1);
    game.Click("Canvas/BackButton");
    game.UntilScene("MainMenu", 1);
    EXPECT_EQ(Progressions(game),
              (std::vector<std::string>{"start First_Loading", "start Main_Menu", "start Level_Selection"}));
    EXPECT_TRUE(game.flags().FirstLoading && game.flags().MainMenu && game.flags().LevelSelection);
  }
  GameHarness again(folder.Path());
  again.ToMainMenu();
  again.Click("Canvas/MainPanel/PlayButton");
  again.UntilScene("Level", 1);
  EXPECT_TRUE(Progressions(again).empty());

  // The file outlives both runs: its three lines are the first run's three events, so the second
  // run added none.
  std::ifstream lines(folder.Path() / "analytics.jsonl");
  int count = 0;
  for (std::string line; std::getline(lines, line);) ++count;
  EXPECT_EQ(count, 3);
}

TEST(Analytics, LevelEventsNameTheLevelFromOneOrFromZero) {
  struct Case {
    bool fromZero;
    int level;
    const char* complete;
  };
  for (const Case c :
       {Case{true, 0, "Level1Completed"}, Case{false, 0, "Level0Completed"}, Case{true, 9, "Level10Completed"}}) {
    TempFolder folder;
    GameHarness game(folder.Path());
    game.ToMainMenu();
    AnalyticsManager::instance->isLevelStartingFrom0 = c.fromZero;
    AnalyticsManager::instance->ModeSelected = 2;
    GameManager::instance->LevelSelected = c.level;
    // Drops the events of the boot and the main menu, so the exact list below holds only what the
    // three calls send.
    game.trace().Clear();
    GameManager::instance->CompleteStart();
    GameManager::instance->PauseStart(false);
    GameManager::instance->FailStart();
    // The number reported: level 9 counted from zero gives 10, and level 0 gives 1. Without the
    // flag level 0 stays 0.
    const int n = c.level + (c.fromZero ? 1 : 0);
    EXPECT_EQ(Progressions(game), (std::vector<std::string>{std::string("complete Mode2 ") + c.complete,
                                                            "start Mode0 GameplayStartWithLevel" + std::to_string(n),
                                                            "fail Mode0 Level" + std::to_string(n) + "Failed"}))
        << "the mode is reported once, then reset";
    // Two fields share this name: the game's own selection must survive the reporting, while the
    // analytics copy ends at 0.
    EXPECT_EQ(GameManager::instance->LevelSelected, c.level);
    EXPECT_EQ(AnalyticsManager::instance->LevelSelected, 0);
  }
}

}  // namespace
