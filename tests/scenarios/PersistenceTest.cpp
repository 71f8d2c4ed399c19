// Progress in the store: what the save points write, and stored values the game did not write.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <climits>
#include <csignal>
#include <thread>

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
      // A member of the wrong type makes the record unreadable (kept aside), not a zero to save back.
      {R"({"Coins":"many"})", 50, std::vector<int>(10, 0)},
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

int Warnings(GameHarness& game, const std::string& part) {
  int count = 0;
  for (const auto& line : game.Events("log"))
    count += line["level"] == "warning" && line["text"].get<std::string>().find(part) != std::string::npos;
  return count;
}

std::vector<std::string> Backups(GameHarness& game) {
  return game.engine().services().store.KeysStartingWith("backup.GameData.").value_or(std::vector<std::string>{});
}

// Stored numbers in forms the game never writes: a whole value in any JSON form is that value, one
// beyond its range is brought into it with one warning, and a member of another type makes the
// record unreadable (kept aside, the game starts afresh) instead of reading as 0 and being saved.
TEST(Persistence, StoredNumbersAreTheirValuesOrClampedOrTheRecordIsKeptAside) {
  struct Case {
    std::string members;  // besides "FirstTime":false
    int levelCompleted;   // after the boot scene
    int coins;
    bool warned;  // the one out-of-range warning
    bool keptAside;
  };
  const Case cases[] = {
      {R"("LevelCompleted":6.0,"Coins":1e3)", 6, 1000, false, false},
      {R"("LevelCompleted":6,"Coins":500.0)", 6, 500, false, false},
      {R"("LevelCompleted":6,"Coins":2147483648)", 6, INT_MAX, true, false},
      {R"("LevelCompleted":6,"Coins":9999999999)", 6, INT_MAX, true, false},
      {R"("LevelCompleted":6,"Coins":-1e12)", 6, 0, true, false},
      // Ten levels: 10 means every level was completed, and is the most LevelCompleted can be.
      {R"("LevelCompleted":10,"Coins":5)", 10, 5, false, false},
      {R"("LevelCompleted":11,"Coins":5)", 10, 5, true, false},
      {R"("LevelCompleted":2147483648,"Coins":5)", 10, 5, true, false},
      // Unreadable: the fresh installation's first run, 50 coins.
      {R"("LevelCompleted":6,"Coins":"500")", 0, 50, false, true},
      {R"("LevelCompleted":{"n":6},"Coins":500)", 0, 50, false, true},
      {R"("LevelCompleted":6,"Coins":500,"LevelStars":{})", 0, 50, false, true},
      {R"("LevelCompleted":6,"Coins":500.5)", 0, 50, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.members);
    TempFolder folder;
    const std::string stored = "{" + c.members + R"(,"FirstTime":false})";
    Store(folder.Path(), "GameData", stored);
    GameHarness game(folder.Path());
    game.ToMainMenu();
    EXPECT_EQ(game.gameData().LevelCompleted, c.levelCompleted);
    EXPECT_EQ(game.gameData().Coins, c.coins);
    EXPECT_EQ(Warnings(game, "out of range"), c.warned ? 1 : 0);
    const std::vector<std::string> backups = Backups(game);
    ASSERT_EQ(backups.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      EXPECT_EQ(game.engine().services().store.GetString(backups[0]), stored);
      EXPECT_EQ(Warnings(game, backups[0]), 1);
    }
    game.Click("Canvas/MainPanel/PlayButton");
    game.UntilScene("Level", 1);
    const auto saved = engine::Json::parse(game.engine().services().store.GetString("GameData"));
    EXPECT_EQ(saved["Coins"], c.coins) << "what the game read is what it saves";
    EXPECT_EQ(saved["LevelCompleted"], c.levelCompleted);
  }
}

// A record that keeps coming back unreadable (an editor, a sync tool) does not grow the store
// without end: the first backup and the latest three stay, and the same text is kept once.
TEST(Persistence, BackupsOfUnreadableRecordsKeepTheFirstAndTheLatestThree) {
  TempFolder folder;
  for (int start = 0; start < 7; ++start) {
    // The fifth start finds the same text as the fourth.
    const std::string broken = "{\"Coins\":" + std::to_string(start == 4 ? 3 : start);
    Store(folder.Path(), "GameData", broken);
    GameHarness game(folder.Path());
    game.ToMainMenu();
    game.engine().Quit();
    game.engine().Shutdown();
  }
  GameHarness game(folder.Path());
  std::vector<std::string> texts;
  for (const std::string& key : Backups(game)) texts.push_back(game.engine().services().store.GetString(key));
  EXPECT_EQ(texts, (std::vector<std::string>{"{\"Coins\":0", "{\"Coins\":3", "{\"Coins\":5", "{\"Coins\":6"}));
}

// Holds a limit on file sizes of 0 while alive: every write to a file fails (EFBIG), reads do not.
class WritesFail {
 public:
  WritesFail() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, SIG_IGN);
    rlimit none = saved_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~WritesFail() { setrlimit(RLIMIT_FSIZE, &saved_); }
  WritesFail(const WritesFail&) = delete;
  WritesFail& operator=(const WritesFail&) = delete;

 private:
  rlimit saved_{};
};

// When the unreadable record cannot be kept aside, nothing may replace it: the game plays on
// without saving (one warning), the record stays as it was, and once writes work again the next
// save point keeps it aside first and then saves.
TEST(Persistence, AnUnreadableRecordThatCannotBeKeptAsideIsNeverReplaced) {
  TempFolder folder;
  const std::string broken = R"({"LevelCompleted":6,"Coins":500)";
  Store(folder.Path(), "GameData", broken);
  GameHarness game(folder.Path());
  {
    const WritesFail failing;
    game.ToMainMenu();
    game.Click("Canvas/MainPanel/PlayButton");
    game.UntilScene("Level", 1);
  }
  EXPECT_EQ(Warnings(game, "nor kept aside"), 1);
  EXPECT_FALSE(PersistentDataManager::instance->savingAllowed());
  EXPECT_TRUE(game.engine().unsaved().has_value());
  EXPECT_EQ(game.engine().services().store.GetString("GameData"), broken);
  EXPECT_TRUE(Backups(game).empty());

  PersistentDataManager::instance->SaveData();
  PersistentDataManager::instance->SaveAnalyticsData();
  const std::vector<std::string> backups = Backups(game);
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(game.engine().services().store.GetString(backups[0]), broken);
  EXPECT_EQ(engine::Json::parse(game.engine().services().store.GetString("GameData"))["Coins"], 50);
  EXPECT_FALSE(game.engine().unsaved().has_value());
}

// The store locked by another program through the whole boot, then released: the next save point
// reads the player's stored progress (it replaces what the session made of a fresh record) and
// saves from it; nothing of the stored progress is lost and saving resumes.
TEST(Persistence, AStoreReadableAgainAfterTheBootIsReloadedAtTheNextSavePoint) {
  TempFolder folder;
  Store(
      folder.Path(), "GameData",
      R"({"LevelCompleted":6,"Coins":500,"TotalScores":0,"TotalStars":14,"LevelStars":[3,3,2,2,2,2,0,0,0,0],"FirstTime":false})");
  Store(folder.Path(), "GameAnalytics", R"({"FirstLoading":true,"MainMenu":true,"LevelSelection":true})");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open((folder.Path() / "progress.sqlite").c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameHarness game(folder.Path());
  game.ToMainMenu();
  EXPECT_FALSE(PersistentDataManager::instance->savingAllowed());
  EXPECT_EQ(game.gameData().Coins, 50) << "the session plays a fresh record meanwhile";
  sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(holder);

  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 1);
  EXPECT_TRUE(PersistentDataManager::instance->savingAllowed());
  EXPECT_EQ(game.gameData().Coins, 500);
  EXPECT_EQ(game.gameData().LevelCompleted, 6);
  auto& store = game.engine().services().store;
  EXPECT_EQ(engine::Json::parse(store.GetString("GameData"))["Coins"], 500);
  game.engine().Quit();
  game.engine().Shutdown();
  EXPECT_EQ(engine::Json::parse(store.GetString("GameAnalytics")),
            engine::Json::parse(R"({"FirstLoading":true,"MainMenu":true,"LevelSelection":true})"))
      << "flags set before the reload must not turn the stored ones back to false";
  EXPECT_FALSE(game.engine().unsaved().has_value());
}

constexpr const char* kLevel6Record =
    R"({"LevelCompleted":6,"Coins":500,"TotalScores":0,"TotalStars":14,"LevelStars":[3,3,2,2,2,2,0,0,0,0],"FirstTime":false})";
constexpr std::int64_t kNow = 1800000000;

std::int64_t StoredInt(const std::filesystem::path& folder, const std::string& key) {
  engine::Trace trace;
  engine::DebugLog log(trace, false);
  engine::KeyValueStore store(folder / "progress.sqlite", trace, log);
  return store.GetInt(key, -1);
}

// Another connection on the store file, taking a lock of `kind` (EXCLUSIVE: no reads either;
// IMMEDIATE: no writes) until Release.
class StoreLock {
 public:
  StoreLock(const std::filesystem::path& folder, const char* kind) {
    sqlite3_open((folder / "progress.sqlite").c_str(), &db_);
    held_ = sqlite3_exec(db_, (std::string("BEGIN ") + kind).c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoreLock() { Release(); }
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  bool held() const { return held_; }
  void Release() {
    if (!db_) return;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

// The daily reward's coins and its time reach the store together or not at all, whichever way a
// lock held by another program comes and goes around the click.
TEST(Persistence, TheDailyRewardAndItsTimeAreStoredTogether) {
  struct Case {
    const char* what;
    const char* lockKind;
    bool releaseBeforeClick;  // else released after the click, before the exit
  };
  const Case cases[] = {
      {"store unreadable through the boot, readable again at the click", "EXCLUSIVE", true},
      {"store readable, its write lock held at the click", "IMMEDIATE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    Store(folder.Path(), "GameData", kLevel6Record);
    {
      engine::Trace trace;
      engine::DebugLog log(trace, false);
      engine::KeyValueStore store(folder.Path() / "progress.sqlite", trace, log);
      ASSERT_TRUE(store.SetInt("PreviousTime", kNow - 2 * 86400));
    }
    StoreLock lock(folder.Path(), c.lockKind);
    ASSERT_TRUE(lock.held());
    GameHarness game(folder.Path());
    game.engine().clock.SetTo(static_cast<double>(kNow));
    game.ToMainMenu();
    game.Frames(2);
    if (c.releaseBeforeClick) lock.Release();
    ASSERT_TRUE(game.ButtonAt("Canvas/MainPanel/DailyRewardButton").interactable);
    game.Click("Canvas/MainPanel/DailyRewardButton");
    game.Frames(2);
    lock.Release();
    game.engine().Quit();
    game.engine().Shutdown();
    const auto stored = engine::Json::parse(game.engine().services().store.GetString("GameData"));
    EXPECT_EQ(stored["Coins"], 550) << "the reward is paid on the player's stored progress";
    EXPECT_EQ(stored["LevelCompleted"], 6);
    // The game's clock runs on from kNow in real time.
    const std::int64_t rewardTime = StoredInt(folder.Path(), "PreviousTime");
    EXPECT_TRUE(rewardTime >= kNow && rewardTime < kNow + 600) << rewardTime << ": its time is stored with it";
  }
}

}  // namespace
