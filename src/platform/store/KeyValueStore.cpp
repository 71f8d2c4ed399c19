#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <set>
#include <system_error>

#include "platform/store/StoreCommit.h"
#include "platform/store/StoreFiles.h"
#include "platform/store/StoreWriter.h"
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
// The log is folded into the file this often, so a long session does not grow it without end.
constexpr int kCommitsPerCheckpoint = 200;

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
  // The writer's connection goes first, so that the fold below is the file's last connection.
  writer_.reset();
  // Folds the log back into the file (a no-op when the folder cannot be written).
  if (db_ && walSet_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db_);
  if (walSet_) storefiles::DropLogNoteWithoutLog(file_);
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

// Before SQLite opens anything: the companions must be files (a FIFO would block the open or the
// first read for good), and a log an earlier run left must belong to the file that is there now.
bool KeyValueStore::CompanionsUsable() {
  if (const std::string irregular = storefiles::IrregularCompanion(file_); !irregular.empty()) {
    Fail(irregular + " is not a regular file; the store is left alone until it is");
    return false;
  }
  if (!checkedLog_) {
    checkedLog_ = true;
    if (const std::string why = storefiles::SetAsideForeignLog(file_); !why.empty())
      log_.Warning("store " + file_.string() + ": " + why);
  }
  return true;
}

// Keeps `db` as the connection once its shape is known to be ours.
bool KeyValueStore::Adopt(sqlite3* db) {
  std::string why;
  const Shape shape = ShapeOf(db, why);
  if (shape == Shape::Ours) {
    db_ = db;
    opened_ = storefiles::IdentityOf(file_);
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
  if (!CompanionsUsable()) return Opened::Failed;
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
  if (!CompanionsUsable()) return false;
  sqlite3* db = OpenDatabase(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, BusyMs(), log_);
  return db && Adopt(db);
}

bool KeyValueStore::StillTheOpenedFile() {
  const std::optional<storefiles::Identity> now = storefiles::IdentityOf(file_);
  if (opened_ && now && now->SameFile(*opened_)) return true;
  Fail(
      "the file was replaced or removed while the game ran; nothing more is saved into it, so the file now "
      "there is left as it is");
  return false;
}

// WAL once per run, tried again at each commit while another program's lock keeps it from being
// set (it never waits for that lock). Checkpoints are the store's own (every so many commits), so
// the log's note of its owner is rewritten whenever the main file changes.
void KeyValueStore::EnsureWal() {
  if (walSet_) return;
  sqlite3_busy_timeout(db_, 0);
  sqlite3_stmt* raw = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) == SQLITE_OK) {
    const Statement statement(raw);
    if (sqlite3_step(raw) == SQLITE_ROW) mode = Column(raw, 0);
  }
  sqlite3_busy_timeout(db_, BusyMs());
  // In a folder that cannot be written the mode stays; the write below then says why.
  if (mode != "wal") return;
  walSet_ = true;
  sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  storefiles::NoteLogOwner(file_);
}

void KeyValueStore::AfterCommit() {
  if (!walSet_ || ++commitsSinceCheckpoint_ < kCommitsPerCheckpoint) return;
  commitsSinceCheckpoint_ = 0;
  sqlite3_busy_timeout(db_, 0);
  sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  sqlite3_busy_timeout(db_, BusyMs());
  storefiles::NoteLogOwner(file_);
}

void KeyValueStore::TraceCommit(const std::vector<std::string>& keys) {
  if (keys.size() == 1) {
    trace_.Emit("store", {{"key", keys.front()}});
    return;
  }
  TraceValue::List listed;
  for (const std::string& key : keys) listed.emplace_back(key);
  trace_.Emit("store", {{"key", keys.front()}, {"keys", std::move(listed)}});
}

void KeyValueStore::DeliverCommitted() {
  if (!writer_) return;
  for (const std::vector<std::string>& keys : writer_->TakeCommitted())
    if (!keys.empty()) TraceCommit(keys);
}

bool KeyValueStore::Commit(const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys) {
  if (!OpenForWriting() || !StillTheOpenedFile()) return false;
  DeliverCommitted();
  // Behind changes still waiting for the lock, a new one waits too: it must not overtake them.
  if (writer_ && !writer_->Idle()) {
    writer_->Hand(entries, deleteKeys);
    return true;
  }
  EnsureWal();
  // The frame never waits for another program's write lock: a commit that cannot have it at once
  // goes to the writer thread.
  sqlite3_busy_timeout(db_, 0);
  std::string error;
  const int code = storecommit::Commit(db_, entries, deleteKeys, error);
  sqlite3_busy_timeout(db_, BusyMs());
  if (code == SQLITE_BUSY) {
    if (!writer_) writer_ = std::make_unique<StoreWriter>(file_, *opened_);
    log_.Info("store " + file_.string() +
              ": another program holds its write lock; the save waits for it apart "
              "from the game");
    writer_->Hand(entries, deleteKeys);
    return true;
  }
  if (code != SQLITE_OK) {
    Fail(error);
    return false;
  }
  AfterCommit();
  std::vector<std::string> keys;
  for (const Entry& entry : entries) keys.push_back(entry.first);
  if (keys.empty()) keys = deleteKeys;
  TraceCommit(keys);
  return true;
}

bool KeyValueStore::Flush(std::chrono::milliseconds within) {
  if (!writer_) return true;
  const bool done = writer_->Flush(within);
  DeliverCommitted();
  if (!done) {
    const std::string why = writer_->lastError();
    Fail("the last save could not be written (" + (why.empty() ? std::string("another program held the lock") : why) +
         ")");
  }
  return done;
}

bool KeyValueStore::writesWaiting() { return writer_ && !writer_->Idle(); }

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

// An integer whatever the column made of it: a `value` column declared TEXT keeps integers as their
// decimal text, one declared REAL as whole reals. Other text, fractions and blobs are not integers.
StoreRead KeyValueStore::ReadInt(std::string_view key, std::int64_t& value) {
  if (const auto waiting = writer_ ? writer_->Waiting(std::string(key)) : std::nullopt) {
    const auto* number = *waiting ? std::get_if<std::int64_t>(&**waiting) : nullptr;
    if (number) value = *number;
    return number ? StoreRead::Found : StoreRead::Absent;
  }
  bool integer = false;
  const StoreRead read = Lookup("SELECT value FROM prefs WHERE key = ?1", key, [&](sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 0)) {
      case SQLITE_INTEGER:
        value = sqlite3_column_int64(row, 0);
        integer = true;
        break;
      case SQLITE_FLOAT: {
        const double real = sqlite3_column_double(row, 0);
        integer = std::trunc(real) == real && real >= -0x1p63 && real < 0x1p63;
        if (integer) value = static_cast<std::int64_t>(real);
        break;
      }
      case SQLITE_TEXT: {
        const std::string text = Column(row, 0);
        const char* end = text.data() + text.size();
        const auto parsed = std::from_chars(text.data(), end, value);
        integer = !text.empty() && parsed.ec == std::errc{} && parsed.ptr == end;
        break;
      }
      default: break;
    }
  });
  return read == StoreRead::Found && !integer ? StoreRead::Absent : read;
}

// Any stored value as text: a blob's bytes and a number's decimal form are read too, so a record
// stored in another type by another tool is parsed (and kept aside when it does not), never taken
// for no record and overwritten.
StoreRead KeyValueStore::ReadString(std::string_view key, std::string& value) {
  if (const auto waiting = writer_ ? writer_->Waiting(std::string(key)) : std::nullopt) {
    if (!*waiting) return StoreRead::Absent;
    const auto* text = std::get_if<std::string>(&**waiting);
    value = text ? *text : std::to_string(std::get<std::int64_t>(**waiting));
    return StoreRead::Found;
  }
  return Lookup("SELECT value FROM prefs WHERE key = ?1 AND value IS NOT NULL", key, [&](sqlite3_stmt* row) {
    const bool blob = sqlite3_column_type(row, 0) == SQLITE_BLOB;
    const auto* bytes = blob ? static_cast<const char*>(sqlite3_column_blob(row, 0))
                             : reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    value.assign(bytes ? bytes : "", bytes ? static_cast<std::size_t>(sqlite3_column_bytes(row, 0)) : 0);
  });
}

std::optional<std::vector<std::string>> KeyValueStore::KeysStartingWith(std::string_view prefix) {
  std::vector<std::string> keys;
  switch (OpenForReading()) {
    case Opened::NoFile: return keys;  // nothing can wait for the writer before the file exists
    case Opened::Failed: return std::nullopt;
    case Opened::Yes: break;
  }
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key FROM prefs WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1, &raw,
                         nullptr) != SQLITE_OK)
    return IsMissingTable(db_) ? std::optional(keys) : std::nullopt;
  const Statement statement(raw);
  BindText(raw, 1, prefix);
  int stepped = 0;
  while ((stepped = sqlite3_step(raw)) == SQLITE_ROW) keys.push_back(Column(raw, 0));
  if (stepped != SQLITE_DONE) return std::nullopt;
  if (!writer_) return keys;
  // With what waits for the writer: keys it sets are there, keys it deletes are not.
  std::set<std::string> merged(keys.begin(), keys.end());
  for (const auto& [key, change] : writer_->AllWaiting()) {
    if (!key.starts_with(prefix)) continue;
    if (change) {
      merged.insert(key);
    } else {
      merged.erase(key);
    }
  }
  return std::vector<std::string>(merged.begin(), merged.end());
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
  if (const auto waiting = writer_ ? writer_->Waiting(std::string(key)) : std::nullopt) return waiting->has_value();
  return Lookup("SELECT 1 FROM prefs WHERE key = ?1", key, [](sqlite3_stmt*) {}) == StoreRead::Found;
}

bool KeyValueStore::SetInt(std::string_view key, std::int64_t value) { return Commit({{std::string(key), value}}, {}); }

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
  return Commit({{std::string(key), std::string(value)}}, {});
}

bool KeyValueStore::SetAll(const std::vector<Entry>& entries) {
  if (entries.empty()) return true;
  return Commit(entries, {});
}

bool KeyValueStore::Replace(const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys) {
  if (entries.empty() && deleteKeys.empty()) return true;
  return Commit(entries, deleteKeys);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  // Nothing to delete from a store that was never written, and deleting must not create the file.
  if (!db_ && refusal_.empty() && !FileExists(file_)) {
    trace_.Emit("store", {{"key", key}});
    return true;
  }
  return Commit({}, {std::string(key)});
}

}  // namespace engine
