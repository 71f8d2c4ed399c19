// A store the game cannot simply read: locked by another process, of another shape, holding text
// that does not parse or values out of range. The player's progress must never be taken for a new
// player's and overwritten.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/GameProcess.h"
#include "support/SqlFile.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// A player at level 6 with 500 coins.
constexpr const char* kRecord =
    R"({"LevelCompleted":6,"Coins":500,"TotalScores":0,"TotalStars":14,"LevelStars":[3,3,2,2,2,2,0,0,0,0],"FirstTime":false})";
constexpr const char* kToLevelSelection =
    "wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\ntree\nquit\n";

using testing_support::ExecSql;

std::string Quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
  return out + "'";
}

void StoreGameData(const Installation& game, const std::string& text) {
  ExecSql(game.storeFile(), "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('GameData', " +
                                Quoted(text) + ");");
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Warnings(const RunResult& run, const std::string& part) {
  int count = 0;
  for (const Json& line : run.Events("log"))
    count += line.value("level", "") == "warning" && line.value("text", "").find(part) != std::string::npos;
  return count;
}

// Another process holds the store's write lock (as a backup tool or a stuck copy would) for a
// while after the game starts.
TEST(E2eStoreFaultsTest, ALockedStoreIsWaitedForOrLeftAlone) {
  struct Case {
    const char* what;
    std::chrono::milliseconds hold;  // from the game's start; 0: for the whole run
    bool loads;
  };
  const Case cases[] = {{"released within the wait", std::chrono::milliseconds(1200), true},
                        {"held for the whole run", std::chrono::milliseconds(0), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game;
    StoreGameData(game, kRecord);
    std::atomic<bool> runEnded{false}, locked{false};
    std::thread holder([&] {
      sqlite3* db = nullptr;
      sqlite3_open(game.storeFile().c_str(), &db);
      locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
      const auto until = std::chrono::steady_clock::now() + c.hold;
      while (!runEnded && (c.hold.count() == 0 || std::chrono::steady_clock::now() < until))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    });
    while (!locked) std::this_thread::yield();
    const RunResult run = game.Play(kToLevelSelection);
    runEnded = true;
    holder.join();

    ASSERT_FALSE(run.timedOut);
    const Json stored = Json::parse(ReadStored(game.storeFile(), "GameData")->text);
    EXPECT_EQ(stored["Coins"], 500) << "the real progress must survive";
    EXPECT_EQ(stored["LevelCompleted"], 6);
    if (c.loads) {
      EXPECT_TRUE(run.exited && run.status == 0) << run.err;
      EXPECT_TRUE(run.LastLog("Game data loaded from the store"));
    } else {
      EXPECT_TRUE(run.exited && run.status == 3) << run.status << " " << run.err;
      EXPECT_TRUE(run.Events("store").empty()) << "nothing may be written over a store that could not be read";
      EXPECT_EQ(Warnings(run, "saves nothing until the store can be read"), 1) << run.err;
      EXPECT_NE(run.ErrLines().back().find("progress not saved"), std::string::npos) << run.err;
    }
  }
}

// Files that are not the game's store are refused whole: not read, not written, not "repaired".
TEST(E2eStoreFaultsTest, AStoreOfAnotherShapeIsLeftUntouched) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"prefs without a primary key",
       [](const fs::path& file) {
         ExecSql(file, "CREATE TABLE prefs (key TEXT, value); INSERT INTO prefs VALUES ('GameData', " +
                           Quoted(kRecord) + ");");
       }},
      {"another program's database", [](const fs::path& file) { ExecSql(file, "CREATE TABLE notes (text TEXT);"); }},
      {"not SQLite at all", [](const fs::path& file) { std::ofstream(file) << "my shopping list\n"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game;
    c.make(game.storeFile());
    const std::string before = FileBytes(game.storeFile());
    const RunResult run = game.Play(kToLevelSelection);
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited && run.status == 3) << run.status << " " << run.err;
    EXPECT_EQ(FileBytes(game.storeFile()), before);
    EXPECT_TRUE(run.Events("store").empty());
    int refusals = 0;
    for (const Json& line : run.Events("log"))
      refusals += line.value("text", "").find("not the game's store") != std::string::npos;
    EXPECT_EQ(refusals, 1) << run.err;
    EXPECT_NE(run.TreeLine("Canvas/Levels/Level0").find("active=yes"), std::string::npos) << "the game plays on";
  }
}

// One bad byte: the record is kept under a backup key before the first-run reset's progress is saved.
TEST(E2eStoreFaultsTest, AnUnparseableRecordIsKeptAsideBeforeAnythingReplacesIt) {
  Installation game;
  const std::string broken = std::string(kRecord).substr(0, 40);
  StoreGameData(game, broken);
  const RunResult run = game.Play("clock =1800000000\n" + std::string(kToLevelSelection));
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  const auto kept = ReadStored(game.storeFile(), "backup.GameData.20270115T080000Z");
  ASSERT_TRUE(kept) << run.err;
  EXPECT_EQ(kept->text, broken);
  EXPECT_EQ(Warnings(run, "backup.GameData.20270115T080000Z"), 1) << run.err;
  EXPECT_EQ(Json::parse(ReadStored(game.storeFile(), "GameData")->text)["Coins"], 50) << "a fresh start then";
}

// Values a damaged or edited record may hold are brought into range once, and payouts saturate; a
// star entry that is not a whole number costs only that level's stars.
TEST(E2eStoreFaultsTest, OutOfRangeValuesAreClampedAndPayoutsSaturate) {
  Installation game;
  StoreGameData(game, R"({"LevelCompleted":-5,"Coins":2147483647,"TotalScores":-1,"TotalStars":99,)"
                      R"("LevelStars":[9,-1,2,"x",1.5,1,0,0,0,0],"FirstTime":false})");
  const RunResult run = game.Play(
      "clock =1800000000\nwait 10.5\nclick Canvas/MainPanel/DailyRewardButton\nframes 2\n"
      "click Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\ntree\nquit\n");
  ASSERT_TRUE(run.exited && run.status == 0) << run.err;
  EXPECT_EQ(Warnings(run, "out of range"), 1) << run.err;
  const Json stored = Json::parse(ReadStored(game.storeFile(), "GameData")->text);
  EXPECT_EQ(stored["Coins"], 2147483647) << "the daily reward saturates instead of wrapping";
  EXPECT_EQ(stored["LevelCompleted"], 0);
  EXPECT_EQ(stored["TotalScores"], 0);
  EXPECT_EQ(stored["TotalStars"], 60);
  EXPECT_EQ(stored["LevelStars"], Json::parse("[3,0,2,0,0,1,0,0,0,0]")) << "one bad entry costs only its level";
  EXPECT_NE(run.TreeLine("Canvas/Levels/Level0").find("button=interactable"), std::string::npos)
      << "level 0 stays playable: " << run.TreeLine("Canvas/Levels/Level0");
}

// The reward's time is 64 bits: due after 2038 and after a stored time far in the past.
TEST(E2eStoreFaultsTest, TheDailyRewardIsDueWhateverTheYear) {
  struct Case {
    long long stored, now;
    bool due;
  };
  const Case cases[] = {{2200000000LL, 2200000000LL + 86401, true},
                        {2200000000LL, 2200000000LL + 3600, false},
                        {-5000000000LL, 1800000000LL, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " → " + std::to_string(c.now));
    Installation game;
    StoreGameData(game, kRecord);
    ExecSql(game.storeFile(), "INSERT INTO prefs VALUES ('PreviousTime', " + std::to_string(c.stored) + ");");
    const RunResult run = game.Play("wait 9\nclock =" + std::to_string(c.now) + "\nwait 1.5\ntree\nquit\n");
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    const std::string button = run.TreeLine("Canvas/MainPanel/DailyRewardButton");
    EXPECT_EQ(button.find("button=interactable") != std::string::npos, c.due) << button;
  }
}

}  // namespace
}  // namespace e2e
