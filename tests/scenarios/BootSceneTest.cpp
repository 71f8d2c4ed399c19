// The boot screen: hooks, first-run reset and the main menu on their seconds, and what it stores.

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PersistentDataManager.h"
#include "platform/core/Services.h"
#include "support/GameHarness.h"

namespace {

double TimeOfHook(GameHarness& game, const std::string& name) {
  for (const auto& e : game.Events("hook"))
    if (e["name"] == name) return e["t"];
  return -1;
}

TEST(BootScene, TimelineOfAFirstLaunch) {
  TempFolder folder;
  GameHarness game(folder.Path());

  game.RunUntil(2.98);
  EXPECT_EQ(TimeOfHook(game, "FirstLoadingStart"), -1);
  game.RunUntil(3.0);
  EXPECT_NEAR(TimeOfHook(game, "FirstLoadingStart"), 3.0, 1e-6);

  // The first-run reset comes at 4 s, in memory only.
  game.gameData().Coins = 7;
  game.RunUntil(3.98);
  EXPECT_TRUE(game.gameData().FirstTime);
  game.RunUntil(4.0);
  const GameData& data = game.gameData();
  EXPECT_FALSE(data.FirstTime);
  EXPECT_EQ(data.Coins, 50);
  EXPECT_EQ(data.LevelCompleted, 0);
  EXPECT_EQ(data.TotalScores, 0);
  EXPECT_EQ(data.TotalStars, 0);
  EXPECT_EQ(data.LevelStars, std::vector<int>(10, 0));

  // The bar is full exactly when the main menu is asked for.
  auto* bar = game.Object("Canvas/LoadingBar/Fill").GetComponent<engine::Image>();
  game.RunUntil(9.98);
  EXPECT_LT(bar->fillAmount, 1.0f);
  game.UntilScene("MainMenu");
  EXPECT_NEAR(game.time(), 10.0 + 1.0 / 60, 1e-6);

  // Only the analytics flag of the first-loading event has been stored; progress waits for a save point.
  EXPECT_FALSE(game.engine().services().store.HasKey(PersistentDataManager::kGameDataKey));
  for (const auto& e : game.Events("store")) EXPECT_EQ(e["key"], PersistentDataManager::kAnalyticsKey);
}

TEST(BootScene, LaterLaunchKeepsTheLoadedProgress) {
  TempFolder folder;
  {
    GameHarness first(folder.Path());
    first.ToMainMenu();
    first.gameData().Coins = 321;
    first.gameData().LevelStars[4] = 3;
    first.app().engine().Quit();
  }
  GameHarness second(folder.Path());
  second.RunUntil(4.5);
  EXPECT_EQ(second.gameData().Coins, 321);
  EXPECT_EQ(second.gameData().LevelStars[4], 3);
  EXPECT_FALSE(second.gameData().FirstTime);
}

TEST(BootScene, ManagersSurviveSceneLoadsAndDuplicatesRemoveThemselves) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.Frames(1);
  GameManager* first = GameManager::instance.Get();
  ASSERT_NE(first, nullptr);

  engine::GameObject& duplicate = game.engine().CreateObject("SecondGameManager");
  duplicate.AddComponent<GameManager>();
  EXPECT_TRUE(duplicate.IsDestroyed());
  EXPECT_EQ(GameManager::instance.Get(), first);

  game.ToMainMenu();
  EXPECT_EQ(GameManager::instance.Get(), first);
  EXPECT_NE(PersistentDataManager::instance.Get(), nullptr);
  EXPECT_EQ(game.engine().FindByPath("StartLoading"), nullptr);
}

}  // namespace
