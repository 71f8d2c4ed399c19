// Progress in the store: what the save points write, and stored values the game did not write.

#include <gtest/gtest.h>

#include "core/PersistentDataManager.h"
#include "platform/core/Services.h"
#include "support/GameHarness.h"

namespace {

void Store(const std::filesystem::path& folder, const std::string& key, const std::string& value) {
  engine::Trace trace;
  engine::DebugLog log(trace, false);
  engine::KeyValueStore store(folder / "progress.sqlite", trace, log);
  ASSERT_TRUE(store.SetString(key, value));
}

TEST(Persistence, ExitWritesProgressThenFlags) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.trace().Clear();
  game.engine().Quit();
  game.engine().Shutdown();
  const auto writes = game.Events("store");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0]["key"], "GameData");
  EXPECT_EQ(writes[1]["key"], "GameAnalytics");
}

TEST(Persistence, SavingTwiceWritesTheSameText) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  PersistentDataManager::instance->SaveData();
  const std::string first = game.engine().services().store.GetString("GameData");
  PersistentDataManager::instance->SaveData();
  EXPECT_EQ(game.engine().services().store.GetString("GameData"), first);
}

TEST(Persistence, UnreadableOrShortStoredProgressNeverStopsTheGame) {
  struct Case {
    std::string stored;
    int coins;                    // after the boot scene
    std::vector<int> levelStars;  // after the boot scene
  };
  const Case cases[] = {
      // Unreadable: the game keeps what it has, which is a fresh installation's first run.
      {"not json at all", 50, std::vector<int>(10, 0)},
      {"null", 50, std::vector<int>(10, 0)},
      {R"({"Coins":"many"})", 0, std::vector<int>(10, 0)},
      // Short star lists fill what they have; the other levels keep their entries.
      {R"({"LevelCompleted":2,"Coins":90,"TotalStars":4,"LevelStars":[3,1],"FirstTime":false})",
       90,
       {3, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
      {R"({"Coins":90,"LevelStars":[1,1,1,1,1,1,1,1,1,1,1,1],"FirstTime":false})", 90, std::vector<int>(10, 1)},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    Store(folder.Path(), "GameData", c.stored);
    Store(folder.Path(), "GameAnalytics", "{broken");
    GameHarness game(folder.Path());
    game.ToMainMenu();
    EXPECT_EQ(game.gameData().Coins, c.coins) << c.stored;
    EXPECT_EQ(game.gameData().LevelStars, c.levelStars) << c.stored;
    EXPECT_EQ(game.gameData().LevelStars.size(), 10u);
    game.Click("Canvas/MainPanel/PlayButton");
    game.UntilScene("Level", 1);
  }
}

}  // namespace
