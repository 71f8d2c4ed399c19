#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

// Journal mode: WAL with synchronous=NORMAL while the game writes. A commit then appends to the
// log without waiting for the disk, so a save point costs the frame a few tens of microseconds
// instead of several milliseconds of fsync. A killed process loses nothing that was committed (the
// log is in the system's cache and is replayed by the next open); a power cut may drop the last
// commits but never damages the file. On close the log is folded back and the file returns to the
// rollback journal, so between runs the store is again one file a player can copy, and a copy
// opens in a read-only folder.

namespace engine {
namespace {

// Long enough to outlast a backup tool or another process's short transaction at start-up. Once a
// wait has run out, later reads wait only briefly, so a store locked for good costs the game one
// long pause, not one per read.
constexpr int kBusyTimeoutMs = 3000;
constexpr int kBusyAgainTimeoutMs = 100;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool FileExists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(file, ignored);
}

// "no such table" only means nothing was ever written through this schema: read as absent, quietly.
bool IsMissingTable(sqlite3* db) {
  return sqlite3_errcode(db) == SQLITE_ERROR && std::string_view(sqlite3_errmsg(db)).starts_with("no such table");
}

// An absolute path never starts with "file:", so SQLite cannot take it for a URI whatever it was
// built with; the working directory is fixed at construction.
std::filesystem::path Absolute(std::filesystem::path file) {
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(file, ignored);
  return absolute.empty() ? file : absolute;
}

sqlite3* OpenDatabase(const std::filesystem::path& file, int flags, int busyMs, DebugLog& log) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (opened != SQLITE_OK) {
    log.Error("store " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(opened)));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, busyMs);
  return db;
}

enum class Shape { Ours, Foreign, Unknown };

// Every step of a statement, with `row` called for each row. False when a step failed.
template <class Row>
bool EachRow(sqlite3* db, const char* sql, Row row) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
  const Statement statement(raw);
  int stepped = 0;
  while ((stepped = sqlite3_step(raw)) == SQLITE_ROW) row(raw);
  return stepped == SQLITE_DONE;
}

std::string Column(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? text : "";
}

// Ours: empty, or a `prefs` table of exactly (key TEXT PRIMARY KEY, value) and nothing else.
Shape ShapeOf(sqlite3* db, std::string& why) {
  int objects = 0;
  bool hasPrefs = false;
  if (!EachRow(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objects;
        hasPrefs = hasPrefs || (Column(row, 0) == "table" && Column(row, 1) == "prefs");
      })) {
    const int code = sqlite3_errcode(db);
    why = sqlite3_errmsg(db);
    return code == SQLITE_NOTADB ? Shape::Foreign : Shape::Unknown;
  }
  if (objects == 0) return Shape::Ours;
  if (!hasPrefs) {
    why = "it holds another program's tables";
    return Shape::Foreign;
  }
  int columns = 0;
  bool keyIsPrimary = false, hasValue = false, otherKey = false;
  if (!EachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        ++columns;
        const std::string name = Column(row, 1);
        const bool primary = sqlite3_column_int(row, 5) != 0;
        keyIsPrimary = keyIsPrimary || (name == "key" && primary);
        hasValue = hasValue || name == "value";
        otherKey = otherKey || (name != "key" && primary);
      })) {
    why = sqlite3_errmsg(db);
    return Shape::Unknown;
  }
  // The automatic index of the primary key is the only other object the store makes.
  if (columns != 2 || !keyIsPrimary || !hasValue || otherKey || objects > 2) {
    why = "its prefs table is not (key TEXT PRIMARY KEY, value)";
    return Shape::Foreign;
  }
  return Shape::Ours;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Trace& trace, DebugLog& log)
    : file_(Absolute(std::move(file))), trace_(trace), log_(log) {}

KeyValueStore::~KeyValueStore() {
  // Folds the log back into the file (a no-op when the folder cannot be written).
  if (db_ && walSet_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
}

void KeyValueStore::Fail(std::string_view what) {
  lastError_ = what;
  log_.Error("store " + file_.string() + ": " + lastError_);
}

int KeyValueStore::BusyMs() const { return waitedOut_ ? kBusyAgainTimeoutMs : kBusyTimeoutMs; }

void KeyValueStore::NoteBusy(bool busy) {
  if (busy == waitedOut_) return;
  waitedOut_ = busy;
  if (db_) sqlite3_busy_timeout(db_, BusyMs());
}

// Keeps `db` as the connection once its shape is known to be ours.
bool KeyValueStore::Adopt(sqlite3* db) {
  std::string why;
  const Shape shape = ShapeOf(db, why);
  if (shape == Shape::Ours) {
    db_ = db;
    return true;
  }
  NoteBusy(sqlite3_errcode(db) == SQLITE_BUSY);
  sqlite3_close_v2(db);
  if (shape == Shape::Foreign) {
    refusal_ = why;
    Fail("not the game's store (" + why + "); it is left untouched and nothing will be saved");
  } else {
    Fail(why);
  }
  return false;
}

KeyValueStore::Opened KeyValueStore::OpenForReading() {
  if (db_) return Opened::Yes;
  if (!refusal_.empty()) return Opened::Failed;
  // Checked on every read while closed: another process may create the file later.
  if (!FileExists(file_)) return Opened::NoFile;
  // Without CREATE, so a file removed in the meantime is not brought back by a read.
  sqlite3* db = OpenDatabase(file_, SQLITE_OPEN_READWRITE, BusyMs(), log_);
  return db && Adopt(db) ? Opened::Yes : Opened::Failed;
}

bool KeyValueStore::OpenForWriting() {
  if (db_) return true;
  if (!refusal_.empty()) return false;
  std::error_code folderError;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), folderError);
  if (folderError) {
    Fail("cannot create folder: " + folderError.message());
    return false;
  }
  sqlite3* db = OpenDatabase(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, BusyMs(), log_);
  return db && Adopt(db);
}

bool KeyValueStore::Commit(const std::vector<Entry>& entries, const char* deleteKey) {
  if (!OpenForWriting()) return false;
  if (!walSet_) {
    // Either may fail in a folder that cannot be written; the write below then says why.
    sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    walSet_ = true;
  }
  auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
  auto step = [this](const char* sql, const std::string& key, const Value* value) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) return false;
    const Statement statement(raw);
    BindText(raw, 1, key);
    if (value) {
      if (const auto* number = std::get_if<std::int64_t>(value)) sqlite3_bind_int64(raw, 2, *number);
      else BindText(raw, 2, std::get<std::string>(*value));
    }
    return sqlite3_step(raw) == SQLITE_DONE;
  };
  // The table is made on demand so that opening a file never writes to it; IF NOT EXISTS is a read
  // when it is already there.
  bool ok = exec("BEGIN IMMEDIATE") && exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)");
  if (ok && deleteKey) ok = step("DELETE FROM prefs WHERE key = ?1", deleteKey, nullptr);
  for (const Entry& entry : entries) {
    if (!ok) break;
    ok = step("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", entry.first, &entry.second);
  }
  ok = ok && exec("COMMIT");
  if (!ok) {
    Fail(sqlite3_errmsg(db_));
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
    return false;
  }
  if (deleteKey) {
    trace_.Emit("store", {{"key", deleteKey}});
  } else if (entries.size() == 1) {
    trace_.Emit("store", {{"key", entries.front().first}});
  } else {
    TraceValue::List keys;
    for (const Entry& entry : entries) keys.emplace_back(entry.first);
    trace_.Emit("store", {{"key", entries.front().first}, {"keys", std::move(keys)}});
  }
  return true;
}

// Runs a one-row lookup of `key`; `read` sees the row when there is one.
template <class Read>
StoreRead KeyValueStore::Lookup(const char* sql, std::string_view key, Read read) {
  switch (OpenForReading()) {
    case Opened::NoFile: return StoreRead::Absent;
    case Opened::Failed: return StoreRead::Failed;
    case Opened::Yes: break;
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
    if (IsMissingTable(db_)) return StoreRead::Absent;
    NoteBusy(sqlite3_errcode(db_) == SQLITE_BUSY);
    Fail(sqlite3_errmsg(db_));
    return StoreRead::Failed;
  }
  const Statement statement(raw);
  BindText(raw, 1, key);
  const int stepped = sqlite3_step(raw);
  if (stepped == SQLITE_ROW || stepped == SQLITE_DONE) {
    NoteBusy(false);
    if (stepped == SQLITE_DONE) return StoreRead::Absent;
    read(raw);
    return StoreRead::Found;
  }
  NoteBusy(stepped == SQLITE_BUSY);
  Fail(sqlite3_errmsg(db_));
  return StoreRead::Failed;
}

StoreRead KeyValueStore::ReadInt(std::string_view key, std::int64_t& value) {
  return Lookup("SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'integer'", key,
                [&](sqlite3_stmt* row) { value = sqlite3_column_int64(row, 0); });
}

StoreRead KeyValueStore::ReadString(std::string_view key, std::string& value) {
  return Lookup("SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'text'", key, [&](sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
  });
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  std::int64_t value = 0;
  if (ReadInt(key, value) != StoreRead::Found || value < INT_MIN || value > INT_MAX) return defaultValue;
  return static_cast<int>(value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  std::string value;
  if (ReadString(key, value) != StoreRead::Found) return std::string(defaultValue);
  return value;
}

bool KeyValueStore::HasKey(std::string_view key) {
  return Lookup("SELECT 1 FROM prefs WHERE key = ?1", key, [](sqlite3_stmt*) {}) == StoreRead::Found;
}

bool KeyValueStore::SetInt(std::string_view key, std::int64_t value) {
  return Commit({{std::string(key), value}}, nullptr);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Commit({{std::string(key), std::string(value)}}, nullptr);
}

bool KeyValueStore::SetAll(const std::vector<Entry>& entries) {
  if (entries.empty()) return true;
  return Commit(entries, nullptr);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  // Nothing to delete from a store that was never written, and deleting must not create the file.
  if (!db_ && refusal_.empty() && !FileExists(file_)) {
    trace_.Emit("store", {{"key", key}});
    return true;
  }
  return Commit({}, std::string(key).c_str());
}

}  // namespace engine
