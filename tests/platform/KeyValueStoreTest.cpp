#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <iterator>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "support/SqlFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// Gives the raw bytes of the file, or an empty string if it cannot be opened.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the file the way any other SQLite client would, independent of the store.
struct StoredRow {
  // SQLite's own name for the type of the stored value, such as "integer" or "text".
  std::string type;
  std::string text;
};
// Gives nothing when the file cannot be opened or has no such key. Opening read-only means that
// looking does not create the file.
std::optional<StoredRow> ReadRow(const std::filesystem::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<StoredRow> row;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    // typeof tells how the value is stored, while the cast lets it be fetched as text whatever
    // that type is.
    sqlite3_prepare_v2(db, "SELECT typeof(value), CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &statement,
                       nullptr);
    // The length is passed along so that a key containing a NUL is bound whole.
    sqlite3_bind_text(statement, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW) {
      // The pointer is null for an SQL NULL, which becomes an empty string here. The byte count
      // keeps text after an embedded NUL.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      row = StoredRow{reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                      std::string(text ? text : "", std::size_t(sqlite3_column_bytes(statement, 1)))};
    }
    sqlite3_finalize(statement);
  }
  // Called after a failed open too, since SQLite usually hands out a handle even then, and it has
  // to be released.
  sqlite3_close(db);
  return row;
}

std::string StoredType(const std::filesystem::path& file, const std::string& key) {
  const auto row = ReadRow(file, key);
  return row ? row->type : "absent";
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // The log lines of one level, in the order they were written.
  std::vector<Json> LogLines(const std::string& level) const {
    std::vector<Json> lines;
    for (const auto& line : trace->Events("log"))
      if (line["level"] == level) lines.push_back(line);
    return lines;
  }
  // The keys of the store events in the order of the writes, with repeats kept.
  std::vector<std::string> StoreKeys() const {
    std::vector<std::string> keys;
    for (const auto& line : trace->Events("store")) keys.push_back(line["key"]);
    return keys;
  }

  // The order of these members matters: file is built from folder, and log refers to trace.
  TempFolder folder;
  std::unique_ptr<Trace> trace = Trace::InMemory();
  DebugLog log{*trace, false};
  // Neither saves nor slot exists yet, so the first write has to create both folders as well as
  // the file.
  std::filesystem::path file = folder.Path() / "saves" / "slot" / "prefs.db";
};

TEST_F(KeyValueStoreTest, ValuesRoundTripVerbatimWithTheirSqlTypes) {
  using Value = std::variant<int, std::string>;
  // Keys and values that a careless store would mangle: the ends of the int range, digits that
  // must stay text, quotes and SQL fragments that must be bound and not pasted into a statement.
  // The last text is 6 + 1 + 5 = 12 bytes long with the NUL counted, so a store that stops at the
  // NUL would return just "before".
  const std::vector<std::pair<std::string, Value>> entries = {
      {"Coins", 0},
      {"Lowest", INT_MIN},
      {"Highest", INT_MAX},
      {"Negative", -17},
      {" ", std::string("space key")},
      {"EmptyText", std::string()},
      {"Digits", std::string("42")},
      {"Quotes", std::string("it's \"quoted\"")},
      {"Robert'); DROP TABLE prefs; --", std::string("key is SQL")},
      {"SqlValue", std::string("x'); DELETE FROM prefs WHERE ('1'='1")},
      {"Unicode", std::string("caf\xc3\xa9 \xe2\x98\x95")},
      {"Nul", std::string("before\0after", 12)},
  };
  {
    // This store is closed at the end of the block, so the checks further down depend on what is
    // in the file.
    KeyValueStore store(file, *trace, log);
    for (const auto& [key, value] : entries) {
      // The type held by the variant decides which setter is used, and the same test picks the
      // getter below.
      const int* number = std::get_if<int>(&value);
      const bool stored = number ? store.SetInt(key, *number) : store.SetString(key, std::get<std::string>(value));
      ASSERT_TRUE(stored) << key;
    }
  }
  {
    // A default string_view has no data pointer; it must still be stored as empty text, not NULL.
    KeyValueStore store(file, *trace, log);
    ASSERT_TRUE(store.SetString("Blank", std::string_view{}));
    // The empty key is a key like any other: it is read back as "" further down.
    ASSERT_TRUE(store.SetString(std::string_view{}, "empty key again"));
  }
  EXPECT_EQ(StoredType(file, "Blank"), "text");
  KeyValueStore reopened(file, *trace, log);
  EXPECT_EQ(reopened.GetString("Blank", "default"), "");
  EXPECT_EQ(reopened.GetString("", "default"), "empty key again");
  for (const auto& [key, value] : entries) {
    const auto row = ReadRow(file, key);
    ASSERT_TRUE(row) << key;
    if (const int* number = std::get_if<int>(&value)) {
      EXPECT_EQ(row->type, "integer") << key;
      // 99 is not among the stored numbers, so a value that failed to load cannot pass by
      // accident.
      EXPECT_EQ(reopened.GetInt(key, 99), *number) << key;
    } else {
      EXPECT_EQ(row->type, "text") << key;
      EXPECT_EQ(row->text, std::get<std::string>(value)) << key;
      EXPECT_EQ(reopened.GetString(key, "default"), std::get<std::string>(value)) << key;
    }
  }
  EXPECT_TRUE(LogLines("error").empty());
}

TEST_F(KeyValueStoreTest, AbsentOrNonIntegerReadsAsDefault) {
  KeyValueStore store(file, *trace, log);
  ASSERT_TRUE(store.SetInt("Number", 5));
  ASSERT_TRUE(store.SetString("Text", "forty-two"));

  EXPECT_EQ(store.GetInt("Text", 7), 7);
  EXPECT_EQ(store.GetInt("Absent", 3), 3);
  EXPECT_EQ(store.GetString("Absent", "none"), "none");

  // A later set of the other type replaces the value and its type.
  ASSERT_TRUE(store.SetString("Number", "five"));
  EXPECT_EQ(store.GetInt("Number", -1), -1);
  EXPECT_EQ(store.GetString("Number"), "five");
  EXPECT_EQ(StoredType(file, "Number"), "text");
}

using testing_support::ExecSql;

// Rows another tool (or an older build, or a hand edit) stored in another SQL type, or in a `value`
// column of another affinity: each reads as what it holds, never as absent, so the game neither
// takes a stored record for no record nor pays the daily reward at every start.
TEST_F(KeyValueStoreTest, ValuesOfAnotherSqlTypeOrAffinityReadAsWhatTheyHold) {
  struct Case {
    const char* column;  // the declared type of `value`
    const char* value;   // SQL literal
    StoreRead asString;
    const char* text;
    StoreRead asInt;
    std::int64_t number;
  };
  const Case cases[] = {
      {"", R"(CAST('{"Coins":500}' AS BLOB))", StoreRead::Found, R"({"Coins":500})", StoreRead::Absent, 0},
      {"", "1800000000", StoreRead::Found, "1800000000", StoreRead::Found, 1800000000},
      {"", "'1800000000'", StoreRead::Found, "1800000000", StoreRead::Found, 1800000000},
      {"", "2.5", StoreRead::Found, "2.5", StoreRead::Absent, 0},
      {"", "'12abc'", StoreRead::Found, "12abc", StoreRead::Absent, 0},
      {"", "NULL", StoreRead::Absent, "", StoreRead::Absent, 0},
      {"TEXT", "1800000000", StoreRead::Found, "1800000000", StoreRead::Found, 1800000000},
      {"REAL", "1800000000", StoreRead::Found, "1800000000.0", StoreRead::Found, 1800000000},
      {"INTEGER", "'1800000000'", StoreRead::Found, "1800000000", StoreRead::Found, 1800000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.value);
    std::filesystem::remove(file);
    std::filesystem::create_directories(file.parent_path());
    ExecSql(file, std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, value ") + c.column +
                      "); INSERT INTO prefs VALUES ('k', " + c.value + ");");
    KeyValueStore store(file, *trace, log);
    std::string text;
    EXPECT_EQ(store.ReadString("k", text), c.asString);
    if (c.asString == StoreRead::Found) {
      EXPECT_EQ(text, c.text);
    }
    std::int64_t number = 0;
    EXPECT_EQ(store.ReadInt("k", number), c.asInt);
    if (c.asInt == StoreRead::Found) {
      EXPECT_EQ(number, c.number);
    }
    EXPECT_TRUE(store.refusal().empty()) << store.refusal();
  }
}

TEST_F(KeyValueStoreTest, ReplaceSetsAndDeletesInOneTransactionAndListsByPrefix) {
  KeyValueStore store(file, *trace, log);
  ASSERT_TRUE(store.SetAll({{"b.1", std::string("one")}, {"b.2", std::string("two")}, {"bx", std::string("x")}}));
  ASSERT_TRUE(store.Replace({{"b.3", std::string("three")}}, {"b.1"}));
  EXPECT_EQ(store.KeysStartingWith("b."), (std::vector<std::string>{"b.2", "b.3"}));
  EXPECT_EQ(store.KeysStartingWith("none"), std::vector<std::string>{});
  EXPECT_FALSE(ReadRow(file, "b.1"));
}

TEST_F(KeyValueStoreTest, HasKeyAndDeleteKey) {
  KeyValueStore store(file, *trace, log);
  ASSERT_TRUE(store.SetInt("Kept", 1));
  ASSERT_TRUE(store.SetString("Gone", "x"));
  EXPECT_TRUE(store.HasKey("Kept"));
  EXPECT_TRUE(store.HasKey("Gone"));

  EXPECT_TRUE(store.DeleteKey("Gone"));
  // Deleting a key that is not there counts as success, because the wanted state already holds.
  EXPECT_TRUE(store.DeleteKey("NeverThere"));
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_EQ(store.GetString("Gone", "default"), "default");
  EXPECT_TRUE(store.HasKey("Kept"));
  // The row is gone from the file itself and not merely hidden by the store.
  EXPECT_FALSE(ReadRow(file, "Gone"));
}

TEST_F(KeyValueStoreTest, ReadingAMissingFileCreatesNothing) {
  KeyValueStore store(file, *trace, log);
  EXPECT_EQ(store.GetInt("Coins", 4), 4);
  EXPECT_EQ(store.GetString("Name", "n"), "n");
  EXPECT_FALSE(store.HasKey("Coins"));
  // With no file there is nothing to delete, so this succeeds as well, and without creating one.
  EXPECT_TRUE(store.DeleteKey("Coins"));
  // Checks the topmost folder, so not even an empty directory may be left behind by reading.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "saves"));
  EXPECT_TRUE(LogLines("error").empty());

  ASSERT_TRUE(store.SetInt("Coins", 1));
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(KeyValueStoreTest, TraceHasOneStoreEventPerCommittedWrite) {
  KeyValueStore store(file, *trace, log);
  store.GetInt("Read");
  store.HasKey("Read");
  ASSERT_TRUE(store.SetInt("A", 1));
  ASSERT_TRUE(store.SetString("B", "b"));
  ASSERT_TRUE(store.DeleteKey("A"));
  store.GetString("B");
  // The reads before and after leave no event, and the deletion counts as a write: set A, set B,
  // delete A.
  EXPECT_EQ(StoreKeys(), (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(KeyValueStoreTest, SecondStoreOnTheSameFileSeesCommittedValues) {
  KeyValueStore reader(file, *trace, log);
  KeyValueStore writer(file, *trace, log);

  // This look happens before there is a file, and the reader must not remember the absence: the
  // next lines expect it to find the file once the writer has made it.
  EXPECT_FALSE(reader.HasKey("Level"));  // before the file exists
  ASSERT_TRUE(writer.SetInt("Level", 2));
  EXPECT_EQ(reader.GetInt("Level"), 2);  // the file appeared after the reader first looked

  ASSERT_TRUE(writer.SetInt("Level", 3));  // the reader now holds the file open
  EXPECT_EQ(reader.GetInt("Level"), 3);
  ASSERT_TRUE(writer.DeleteKey("Level"));
  EXPECT_FALSE(reader.HasKey("Level"));
}

// The child is killed right after its sets return: they must already be on disk for the parent.
TEST_F(KeyValueStoreTest, WriteFromAProcessKilledRightAfterItIsKept) {
  KeyValueStore parent(file, *trace, log);
  ASSERT_TRUE(parent.SetInt("Before", 1));  // the parent holds the file open throughout

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens a trace, a log and a store of its own, because a SQLite connection must not
    // be used across a fork.
    auto childTrace = Trace::InMemory();
    DebugLog childLog(*childTrace, false);
    KeyValueStore store(file, *childTrace, childLog);
    // _exit ends the child without running destructors or the test framework's exit handlers,
    // which belong to the parent.
    if (!store.SetInt("Checkpoint", 7) || !store.SetString("Scene", "Attic")) _exit(1);
    // SIGKILL cannot be caught, so no destructor or final flush gets a chance to save what the
    // sets might have left unwritten.
    kill(getpid(), SIGKILL);
    // Should the signal not end the process, this keeps the child from running on into the
    // parent's checks.
    _exit(2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Death by SIGKILL shows that both sets reported success. An exit status of 1 would mean that a
  // set failed, and 2 that the kill did not work.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  // Read through the connection that has been open since before the fork, so it must notice what
  // another process has written.
  EXPECT_EQ(parent.GetInt("Checkpoint"), 7);
  EXPECT_EQ(parent.GetString("Scene"), "Attic");
  EXPECT_EQ(parent.GetInt("Before"), 1);
}

// Without a busy timeout, one process's write fails while the other holds the lock.
TEST_F(KeyValueStoreTest, TwoProcessesWritingAtOnceBothSucceed) {
  constexpr int kWrites = 100;
  const auto writeAll = [&](KeyValueStore& store, const std::string& prefix) {
    int failures = 0;
    for (int i = 0; i < kWrites; ++i) {
      if (!store.SetInt(prefix + std::to_string(i), i)) ++failures;
      if (store.GetInt(prefix + std::to_string(i), -1) != i) ++failures;
    }
    return failures;
  };
  KeyValueStore parent(file, *trace, log);
  ASSERT_TRUE(parent.SetInt("Start", 0));

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto childTrace = Trace::InMemory();
    DebugLog childLog(*childTrace, false);
    KeyValueStore store(file, *childTrace, childLog);
    // A write the other process's lock kept waiting is in the writer thread until Flush.
    const bool ok = writeAll(store, "child") == 0 && store.Flush(std::chrono::seconds(10));
    _exit(ok ? 0 : 1);
  }
  const int parentFailures = writeAll(parent, "parent");
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(parentFailures, 0);
  EXPECT_TRUE(LogLines("error").empty());
  for (int i = 0; i < kWrites; ++i) EXPECT_EQ(parent.GetInt("child" + std::to_string(i), -1), i);
}

// A FIFO beside the store (or in its place) would block the first read in open() for good: the
// store reads as failed, with the reason, and nothing is written.
TEST_F(KeyValueStoreTest, AFifoAmongTheStoresFilesIsAReasonNotAHang) {
  for (const char* suffix : {"-journal", "-wal", "-shm", ""}) {
    SCOPED_TRACE(std::string("FIFO at the store") + suffix);
    std::filesystem::remove_all(file.parent_path());
    std::filesystem::create_directories(file.parent_path());
    if (*suffix)
      ExecSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('k', 'v');");
    const std::filesystem::path fifo = file.string() + suffix;
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    trace->Clear();
    KeyValueStore store(file, *trace, log);
    std::string value;
    EXPECT_EQ(store.ReadString("k", value), StoreRead::Failed);
    EXPECT_FALSE(store.SetString("k", "new"));
    ASSERT_FALSE(LogLines("error").empty());
    EXPECT_NE(LogLines("error").back()["text"].get<std::string>().find("not a regular file"), std::string::npos);
  }
}

// The store file replaced by a rename while the game runs (a player copying a backup in): the
// game's connection still holds the old, deleted file, so saving into it would be lost while
// reported as done. Saves fail with the reason instead, and the file now there is left untouched.
TEST_F(KeyValueStoreTest, AStoreReplacedWhileOpenIsNotSavedIntoAndSaysSo) {
  {
    KeyValueStore store(file, *trace, log);
    ASSERT_TRUE(store.SetString("GameData", "mine"));
    const std::filesystem::path copy = folder.Path() / "copied.sqlite";
    ExecSql(copy, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('GameData', 'copied');");
    std::filesystem::rename(copy, file);
    EXPECT_FALSE(store.SetString("GameData", "later"));
    EXPECT_NE(store.lastError().find("replaced"), std::string::npos) << store.lastError();
  }
  // Read once the game's store has closed: until then its log still lies beside the new file.
  EXPECT_EQ(ReadRow(file, "GameData")->text, "copied");
}

// A run killed with its log (WAL) beside the store; then another store copied in, by a rename or
// over the same file. The log must not be replayed over the copy: it is moved aside, kept. Left
// alone, the log of the killed run is replayed as it belongs.
TEST_F(KeyValueStoreTest, ALogLeftByAKilledRunIsReplayedOnlyOverItsOwnFile) {
  struct Case {
    const char* what;
    bool replace;
    bool inPlace;  // copied over the file (same inode) rather than renamed onto it
    const char* expected;
  };
  const Case cases[] = {{"left alone", false, false, "killed run"},
                        {"another store renamed onto it", true, false, "copied in"},
                        {"another store copied over it", true, true, "copied in"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(file.parent_path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto childTrace = Trace::InMemory();
      DebugLog childLog(*childTrace, false);
      auto* store = new KeyValueStore(file, *childTrace, childLog);  // never closed: killed
      _exit(store->SetString("GameData", "before") && store->SetString("GameData", "killed run") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(file.string() + "-wal"));
    if (c.replace) {
      const std::filesystem::path copy = folder.Path() / "copied.sqlite";
      std::filesystem::remove(copy);
      ExecSql(copy,
              "PRAGMA page_size=4096; CREATE TABLE prefs (key TEXT PRIMARY KEY, value); "
              "INSERT INTO prefs VALUES ('GameData', 'copied in');");
      if (c.inPlace) {
        std::filesystem::copy_file(copy, file, std::filesystem::copy_options::overwrite_existing);
      } else {
        std::filesystem::rename(copy, file);
      }
    }
    trace->Clear();
    {
      KeyValueStore store(file, *trace, log);
      EXPECT_EQ(store.GetString("GameData"), c.expected);
    }
    EXPECT_EQ(ReadRow(file, "GameData")->text, c.expected);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
      keptAside = keptAside || entry.path().filename().string().find("-wal.foreign-") != std::string::npos;
    EXPECT_EQ(keptAside, c.replace);
    EXPECT_EQ(LogLines("warning").size(), c.replace ? 1u : 0u);
  }
}

// Another program holds the write lock: a save never waits for it. It is handed to the writer
// thread, read back at once, committed once the lock is free, and Flush says whether it landed.
TEST_F(KeyValueStoreTest, ASaveThatCannotHaveTheLockAtOnceLandsWhenTheLockIsFree) {
  std::filesystem::create_directories(file.parent_path());
  ExecSql(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('GameData', 'old');");
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    KeyValueStore store(file, *trace, log);
    ASSERT_TRUE(store.SetAll({{"PreviousTime", std::int64_t{7}}, {"GameData", std::string("first")}}));
    ASSERT_TRUE(store.SetString("GameData", "latest"));
    EXPECT_TRUE(store.writesWaiting());
    EXPECT_EQ(store.GetString("GameData"), "latest");
    EXPECT_EQ(store.GetInt("PreviousTime"), 7);
    EXPECT_EQ(ReadRow(file, "GameData")->text, "old");
    EXPECT_FALSE(store.Flush(std::chrono::milliseconds(300)));
    EXPECT_NE(store.lastError().find("not be written"), std::string::npos) << store.lastError();

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    EXPECT_TRUE(store.Flush(std::chrono::seconds(10)));
    EXPECT_FALSE(store.writesWaiting());
    EXPECT_EQ(ReadRow(file, "GameData")->text, "latest");
    EXPECT_EQ(ReadRow(file, "PreviousTime")->text, "7");
    EXPECT_FALSE(StoreKeys().empty()) << "the writer's commit is traced";
  }
  sqlite3_close(holder);
}

// One way for the store's path to be unusable. The name becomes part of the test's name, where
// GoogleTest allows only letters, digits and underscores.
struct BrokenLocation {
  const char* name;
  // Prepares the folder and returns the store's file.
  std::filesystem::path (*make)(const std::filesystem::path& folder);
};

class KeyValueStoreFailureTest : public KeyValueStoreTest, public ::testing::WithParamInterface<BrokenLocation> {};

TEST_P(KeyValueStoreFailureTest, WritesFailWithOneErrorAndChangeNothing) {
  const std::filesystem::path broken = GetParam().make(folder.Path());
  // Only the corrupt file has contents to compare. For the other two locations this stays empty
  // and the comparison at the end is skipped.
  const std::string before = std::filesystem::is_regular_file(broken) ? ReadAll(broken) : "";
  KeyValueStore store(broken, *trace, log);

  EXPECT_FALSE(store.SetInt("Coins", 1));
  const auto errors = LogLines("error");
  ASSERT_EQ(errors.size(), 1u);
  // The message must name the file, so that a reader of the log can tell which store failed.
  EXPECT_NE(errors[0]["text"].get<std::string>().find(broken.string()), std::string::npos) << errors[0];

  EXPECT_FALSE(store.SetString("Name", "x"));
  // A file refused at open (not a store) said so once; every other failure says so each time.
  EXPECT_EQ(LogLines("error").size(), store.refusal().empty() ? 2u : 1u);
  // Reading from an unusable location gives the default, as for a key that is absent.
  EXPECT_EQ(store.GetInt("Coins", 9), 9);
  // Events stand for committed writes, so failed ones must leave none.
  EXPECT_TRUE(StoreKeys().empty());
  if (!before.empty()) {
    EXPECT_EQ(ReadAll(broken), before);
  }
}

// The three places fail in different ways: a parent folder that cannot be created because a
// regular file is in the way, a folder where the file should be, and a file that exists but is not
// a SQLite database.
INSTANTIATE_TEST_SUITE_P(Locations, KeyValueStoreFailureTest,
                         ::testing::Values(BrokenLocation{"FolderUnderARegularFile",
                                                          [](const std::filesystem::path& folder) {
                                                            std::ofstream(folder / "blocker") << "a file, not a folder";
                                                            return folder / "blocker" / "saves" / "prefs.db";
                                                          }},
                                           BrokenLocation{"FileIsAFolder",
                                                          [](const std::filesystem::path& folder) {
                                                            std::filesystem::create_directories(folder / "prefs.db");
                                                            return folder / "prefs.db";
                                                          }},
                                           BrokenLocation{"CorruptFile",
                                                          [](const std::filesystem::path& folder) {
                                                            // These bytes do not begin with SQLite's header. The
                                                            // test then requires them to be unchanged, so a
                                                            // store may not replace a file it cannot read.
                                                            std::ofstream(folder / "prefs.db", std::ios::binary)
                                                                << std::string(4096, '\x5a') << "not a database";
                                                            return folder / "prefs.db";
                                                          }}),
                         [](const ::testing::TestParamInfo<BrokenLocation>& location) {
                           return std::string(location.param.name);
                         });

}  // namespace
}  // namespace engine
