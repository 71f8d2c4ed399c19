#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <system_error>

#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

// Journal mode: the default rollback journal. Writes are rare and small, and between writes the
// store stays a single file that a player can copy or delete; WAL would leave -wal and -shm files
// beside it and needs shared memory. With synchronous=FULL either mode makes a finished commit
// durable, and a reader in another process sees it on its next statement.

namespace engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;

struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A default-constructed string_view has a null data pointer, which SQLite would bind as NULL.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                      SQLITE_UTF8);
}

bool FileExists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(file, ignored);
}

// "no such table" only means nothing was ever written through this schema: read as absent, quietly.
bool IsMissingTable(sqlite3* db) {
  return sqlite3_errcode(db) == SQLITE_ERROR && std::string_view(sqlite3_errmsg(db)).starts_with("no such table");
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file, Trace& trace, DebugLog& log)
    : file_(std::move(file)), trace_(trace), log_(log) {}

KeyValueStore::~KeyValueStore() { sqlite3_close_v2(db_); }

namespace {

sqlite3* OpenDatabase(const std::filesystem::path& file, int flags, DebugLog& log) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (opened != SQLITE_OK) {
    log.Error("store " + file.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(opened)));
    sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
  return db;
}

}  // namespace

bool KeyValueStore::OpenForReading() {
  if (db_) return true;
  // Checked on every read while closed: another process may create the file later.
  if (!FileExists(file_)) return false;
  // Without CREATE, so a file removed in the meantime is not brought back by a read.
  db_ = OpenDatabase(file_, SQLITE_OPEN_READWRITE, log_);
  return db_ != nullptr;
}

bool KeyValueStore::OpenForWriting() {
  if (db_) return true;
  std::error_code folderError;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), folderError);
  if (folderError) {
    log_.Error("store " + file_.string() + ": cannot create folder: " + folderError.message());
    return false;
  }
  db_ = OpenDatabase(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, log_);
  return db_ != nullptr;
}

template <class Bind>
bool KeyValueStore::Write(std::string_view key, const char* sql, Bind bind) {
  if (!OpenForWriting()) return false;
  // The table is made on demand so that opening a file never writes to it; IF NOT EXISTS is a read
  // when it is already there.
  const char* failure = nullptr;
  if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                   nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(db_);
  } else {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
      failure = sqlite3_errmsg(db_);
    } else {
      const Statement statement(raw);
      BindText(raw, 1, key);
      bind(raw);
      if (sqlite3_step(raw) != SQLITE_DONE) failure = sqlite3_errmsg(db_);
    }
  }
  if (failure) {
    log_.Error("store " + file_.string() + ": " + failure);
    return false;
  }
  trace_.Emit("store", {{"key", key}});
  return true;
}

namespace {

// Runs a one-row lookup of `key`; `read` sees the row when there is one.
template <class Read>
void Lookup(sqlite3* db, const std::filesystem::path& file, DebugLog& log, const char* sql, std::string_view key,
            Read read) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    if (!IsMissingTable(db)) log.Error("store " + file.string() + ": " + sqlite3_errmsg(db));
    return;
  }
  const Statement statement(raw);
  BindText(raw, 1, key);
  const int stepped = sqlite3_step(raw);
  if (stepped == SQLITE_ROW) {
    read(raw);
  } else if (stepped != SQLITE_DONE) {
    log.Error("store " + file.string() + ": " + sqlite3_errmsg(db));
  }
}

}  // namespace

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
  if (!OpenForReading()) return defaultValue;
  int result = defaultValue;
  Lookup(db_, file_, log_, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'integer'", key,
         [&](sqlite3_stmt* row) {
           const sqlite3_int64 value = sqlite3_column_int64(row, 0);
           if (value >= INT_MIN && value <= INT_MAX) result = static_cast<int>(value);
         });
  return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
  if (!OpenForReading()) return std::string(defaultValue);
  std::string result(defaultValue);
  Lookup(db_, file_, log_, "SELECT value FROM prefs WHERE key = ?1 AND typeof(value) = 'text'", key,
         [&](sqlite3_stmt* row) {
           const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
           result.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
         });
  return result;
}

bool KeyValueStore::HasKey(std::string_view key) {
  if (!OpenForReading()) return false;
  bool found = false;
  Lookup(db_, file_, log_, "SELECT 1 FROM prefs WHERE key = ?1", key, [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
  return Write(key, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
               [value](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 2, value); });
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Write(key, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)",
               [value](sqlite3_stmt* statement) { BindText(statement, 2, value); });
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  // Nothing to delete from a store that was never written, and deleting must not create the file.
  if (!db_ && !FileExists(file_)) {
    trace_.Emit("store", {{"key", key}});
    return true;
  }
  return Write(key, "DELETE FROM prefs WHERE key = ?1", [](sqlite3_stmt*) {});
}

}  // namespace engine
