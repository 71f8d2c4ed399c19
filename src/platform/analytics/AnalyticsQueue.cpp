#include "platform/analytics/AnalyticsQueue.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <system_error>

namespace engine {
namespace {

// Finalizes its statement on every way out of a scope. When preparing fails the handle stays null,
// and sqlite3_finalize accepts null.
struct Statement {
  Statement(sqlite3* db, const char* sql) { ok = sqlite3_prepare_v2(db, sql, -1, &handle, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(handle); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* handle = nullptr;
  bool ok = false;
};

// `error` and `damaged` are written on failure only, so a successful call leaves the caller's
// values as they were.
bool Exec(sqlite3* db, const char* sql, std::string& error, bool& damaged) {
  char* message = nullptr;
  const int result = sqlite3_exec(db, sql, nullptr, nullptr, &message);
  if (result == SQLITE_OK) return true;
  // The text is copied into the string here, before sqlite3_free releases the buffer.
  error = message ? message : sqlite3_errmsg(db);
  damaged = result == SQLITE_NOTADB || result == SQLITE_CORRUPT;
  sqlite3_free(message);
  return false;
}

// The upload thread waits this long for another program's lock; the main thread not at all.
constexpr int kBusyMs = 2000;

// No busy wait for the statements of its lifetime (the main thread's).
class AtOnce {
 public:
  explicit AtOnce(sqlite3* db) : db_(db) { sqlite3_busy_timeout(db_, 0); }
  ~AtOnce() { sqlite3_busy_timeout(db_, kBusyMs); }
  AtOnce(const AtOnce&) = delete;
  AtOnce& operator=(const AtOnce&) = delete;

 private:
  sqlite3* db_;
};

bool HasQueueShape(sqlite3* db) {
  Statement columns(db, "SELECT name FROM pragma_table_info('events') ORDER BY cid");
  std::string names;
  while (columns.ok && sqlite3_step(columns.handle) == SQLITE_ROW) {
    const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.handle, 0));
    names += std::string(name ? name : "") + ",";
  }
  return names == "id,utc,body,";
}

}  // namespace

std::unique_ptr<AnalyticsQueue> AnalyticsQueue::Open(const std::filesystem::path& file, std::string& error,
                                                     bool* damaged) {
  bool unreadable = false;
  std::error_code folderError;
  std::filesystem::create_directories(file.parent_path(), folderError);
  if (folderError) {
    error = folderError.message();
    return nullptr;
  }
  // A pipe or device in its place would block the game on its first read.
  if (const auto status = std::filesystem::symlink_status(file, folderError);
      std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    error = "not a regular file";
    return nullptr;
  }
  sqlite3* db = nullptr;
  // NOFOLLOW: the queue is ours; a link planted in the data folder does not redirect it.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kBusyMs);
  // WAL with NORMAL sync: a commit survives the process being killed, and costs the frame no fsync.
  const bool ready = Exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", error, unreadable) &&
                     Exec(db,
                          "CREATE TABLE IF NOT EXISTS events("
                          "id INTEGER PRIMARY KEY AUTOINCREMENT, utc REAL NOT NULL, body TEXT NOT NULL)",
                          error, unreadable);
  if (!ready) {
    if (damaged) *damaged = unreadable;
    sqlite3_close(db);
    return nullptr;
  }
  // A table of another shape under the same name (another program's, an older layout) would refuse
  // every insert: the file is not the queue, and is treated as a damaged one.
  if (!HasQueueShape(db)) {
    error = "its events table is not the queue's (id, utc, body)";
    if (damaged) *damaged = true;
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<AnalyticsQueue> queue(new AnalyticsQueue(db));
  Statement count(db, "SELECT COUNT(*) FROM events");
  if (count.ok && sqlite3_step(count.handle) == SQLITE_ROW)
    queue->count_ = static_cast<std::size_t>(sqlite3_column_int64(count.handle, 0));
  return queue;
}

AnalyticsQueue::~AnalyticsQueue() { sqlite3_close(db_); }

// Called with the mutex held. SQLITE_DONE, or the step's primary code.
int AnalyticsQueue::InsertLocked(const Unqueued& event, std::string& error) {
  Statement insert(db_, "INSERT INTO events(utc, body) VALUES(?, ?)");
  if (!insert.ok) {
    error = sqlite3_errmsg(db_);
    return sqlite3_errcode(db_) & 0xff;
  }
  sqlite3_bind_double(insert.handle, 1, event.utc);
  sqlite3_bind_text(insert.handle, 2, event.body.data(), static_cast<int>(event.body.size()), SQLITE_TRANSIENT);
  const int stepped = sqlite3_step(insert.handle);
  if (stepped != SQLITE_DONE) {
    error = sqlite3_errmsg(db_);
    return stepped & 0xff;
  }
  ++count_;
  return SQLITE_DONE;
}

bool AnalyticsQueue::Push(const std::string& body, double utc, std::string& error) {
  // The main thread never waits: not for the upload thread (which may be in a busy wait of its own)
  // nor for another program's lock on the file. An event that cannot go in at once waits in memory,
  // in order, for the upload thread to put it in.
  std::unique_lock lock(mutex_, std::try_to_lock);
  {
    std::lock_guard waiting(unqueuedMutex_);
    if (!lock.owns_lock() || !unqueued_.empty()) {
      unqueued_.push_back({body, utc});
      return true;
    }
  }
  sqlite3_busy_timeout(db_, 0);
  const int result = InsertLocked({body, utc}, error);
  sqlite3_busy_timeout(db_, kBusyMs);
  if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
    std::lock_guard waiting(unqueuedMutex_);
    unqueued_.push_back({body, utc});
    return true;
  }
  return result == SQLITE_DONE;
}

bool AnalyticsQueue::QueueWaiting(std::string& error) {
  std::lock_guard lock(mutex_);
  return QueueWaitingLocked(error);
}

// Called with the mutex held.
bool AnalyticsQueue::QueueWaitingLocked(std::string& error) {
  while (true) {
    Unqueued next;
    {
      std::lock_guard waiting(unqueuedMutex_);
      if (unqueued_.empty()) return true;
      next = unqueued_.front();
    }
    if (InsertLocked(next, error) != SQLITE_DONE) return false;
    std::lock_guard waiting(unqueuedMutex_);
    unqueued_.pop_front();
  }
}

std::size_t AnalyticsQueue::Waiting() {
  std::lock_guard waiting(unqueuedMutex_);
  return unqueued_.size();
}

// Called with the mutex held.
std::size_t AnalyticsQueue::DeleteLocked(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) {
  Statement erase(db_, sql);
  if (!erase.ok) return 0;
  bind(erase.handle);
  if (sqlite3_step(erase.handle) != SQLITE_DONE) return 0;
  // sqlite3_changes reports the connection's latest change, so the mutex must stay held from the
  // step to this call.
  const auto gone = static_cast<std::size_t>(sqlite3_changes(db_));
  // The count is unsigned: taking away more than it holds would wrap round to a huge number, so it
  // stops at zero.
  count_ -= std::min(count_, gone);
  return gone;
}

std::size_t AnalyticsQueue::TrimToCount(std::size_t maxEvents) {
  // From the main thread: skipped when it would wait (the next event applies the limit).
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || count_ <= maxEvents) return 0;
  const AtOnce atOnce(db_);
  const auto excess = static_cast<sqlite3_int64>(count_ - maxEvents);
  return DeleteLocked("DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?)",
                      [excess](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, excess); });
}

std::size_t AnalyticsQueue::DropOlderThan(double utc) {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return 0;
  const AtOnce atOnce(db_);
  // The oldest event comes first, so one look at it spares scanning the table on every event
  // (a clock moved back can put an older stamp later; those go once the first has gone).
  Statement oldest(db_, "SELECT utc FROM events ORDER BY id LIMIT 1");
  if (!oldest.ok || sqlite3_step(oldest.handle) != SQLITE_ROW || sqlite3_column_double(oldest.handle, 0) >= utc)
    return 0;
  return DeleteLocked("DELETE FROM events WHERE utc < ?", [utc](sqlite3_stmt* s) { sqlite3_bind_double(s, 1, utc); });
}

std::vector<QueuedEvent> AnalyticsQueue::Oldest(std::size_t count) {
  std::lock_guard lock(mutex_);
  // Whoever takes events out (a thread that may wait) puts the ones kept in memory in first.
  std::string ignored;
  QueueWaitingLocked(ignored);
  std::vector<QueuedEvent> events;
  Statement select(db_, "SELECT id, body FROM events ORDER BY id LIMIT ?");
  if (!select.ok) return events;
  sqlite3_bind_int64(select.handle, 1, static_cast<sqlite3_int64>(count));
  while (sqlite3_step(select.handle) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.handle, 1));
    events.push_back({sqlite3_column_int64(select.handle, 0), text ? text : ""});
  }
  return events;
}

std::size_t AnalyticsQueue::Remove(std::int64_t id) {
  std::lock_guard lock(mutex_);
  return DeleteLocked("DELETE FROM events WHERE id = ?", [id](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
}

std::size_t AnalyticsQueue::RemoveThrough(std::int64_t lastId) {
  // Events pushed while a batch was being sent have higher ids and stay; rows of the batch that a
  // limit already dropped are simply not found.
  std::lock_guard lock(mutex_);
  return DeleteLocked("DELETE FROM events WHERE id <= ?",
                      [lastId](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, lastId); });
}

std::size_t AnalyticsQueue::Count() {
  std::lock_guard lock(mutex_);
  return count_ + Waiting();
}

}  // namespace engine
