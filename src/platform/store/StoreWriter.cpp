/*
 * Commits handed changes on a background thread with its own connection, trying again until the
 * write lock is had. Hand merges changes into `waiting_`, Loop copies that map and passes it to
 * Attempt with the mutex released, and what was committed leaves the map afterwards. The mutex
 * guards the state shared with callers, while `db_` is used by the thread alone until it is
 * joined. One condition variable wakes both Loop and Flush.
 */
#include "platform/store/StoreWriter.h"

#include <utility>

namespace engine {
namespace {

// How long one attempt waits for the lock, and the pause between attempts: short enough that the
// game's exit (which waits for the writer a bounded time) is not held up by one attempt.
constexpr int kAttemptBusyMs = 200;
constexpr std::chrono::milliseconds kBetweenAttempts{50};

}  // namespace

// The thread starts during construction, so every member Loop uses must be declared before
// `thread_`.
StoreWriter::StoreWriter(std::filesystem::path file, storefiles::Identity opened)
    : file_(std::move(file)), opened_(opened), thread_([this] { Loop(); }) {}

// Loop returns without another attempt once `stopping_` is set, so changes still waiting are
// dropped; call Flush first to keep them. The connection is closed only after the join because an
// attempt may still be using it.
StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  sqlite3_close_v2(db_);
}

void StoreWriter::Hand(const std::vector<storecommit::Entry>& entries, const std::vector<std::string>& deleteKeys) {
  {
    std::lock_guard lock(mutex_);
    // Deletions go in first, so a key in both lists ends up set, as in storecommit::Commit. A
    // later change replaces an earlier one: 5 and then 7 for one key leaves only 7.
    for (const std::string& key : deleteKeys) waiting_[key] = std::nullopt;
    for (const auto& [key, value] : entries) waiting_[key] = value;
  }
  changed_.notify_all();
}

bool StoreWriter::Idle() {
  std::lock_guard lock(mutex_);
  return waiting_.empty();
}

std::optional<StoreWriter::Change> StoreWriter::Waiting(const std::string& key) {
  std::lock_guard lock(mutex_);
  const auto found = waiting_.find(key);
  // An empty outer optional means nothing waits for the key; an empty inner one means its deletion
  // waits.
  if (found == waiting_.end()) return std::nullopt;
  return found->second;
}

std::map<std::string, StoreWriter::Change> StoreWriter::AllWaiting() {
  std::lock_guard lock(mutex_);
  return waiting_;
}

bool StoreWriter::Flush(std::chrono::milliseconds within) {
  std::unique_lock lock(mutex_);
  // Giving up also ends the wait, so the map is checked again to return false in that case.
  return changed_.wait_for(lock, within, [this] { return waiting_.empty() || givenUp_; }) && waiting_.empty();
}

std::vector<std::vector<std::string>> StoreWriter::TakeCommitted() {
  std::lock_guard lock(mutex_);
  return std::exchange(committed_, {});
}

std::string StoreWriter::lastError() {
  std::lock_guard lock(mutex_);
  return lastError_;
}

bool StoreWriter::Attempt(const std::map<std::string, Change>& changes, std::string& error) {
  const std::optional<storefiles::Identity> now = storefiles::IdentityOf(file_);
  // Only device and inode are compared, since commits change the size and time. After giving up,
  // Loop makes no more attempts and the changes stay in `waiting_`.
  if (!now || !now->SameFile(opened_)) {
    error = "the file was replaced or removed while the game ran";
    std::lock_guard lock(mutex_);
    givenUp_ = true;
    return false;
  }
  if (!db_) {
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      error = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close_v2(db_);
      // A failed open can still leave a handle to close; the null makes the next attempt open
      // afresh.
      db_ = nullptr;
      return false;
    }
    sqlite3_busy_timeout(db_, kAttemptBusyMs);
    // The store's own connection checkpoints, and notes the log's owner when it does.
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  }
  std::vector<storecommit::Entry> entries;
  std::vector<std::string> deleteKeys;
  for (const auto& [key, change] : changes) {
    if (change) {
      entries.emplace_back(key, *change);
    } else {
      deleteKeys.push_back(key);
    }
  }
  return storecommit::Commit(db_, entries, deleteKeys, error) == SQLITE_OK;
}

void StoreWriter::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stopping_ || (!waiting_.empty() && !givenUp_); });
    if (stopping_) return;
    // The originals stay in `waiting_` during the attempt, so readers still see them and a failure
    // loses nothing.
    const std::map<std::string, Change> changes = waiting_;
    lock.unlock();
    std::string error;
    const bool ok = Attempt(changes, error);
    lock.lock();
    if (ok) {
      std::vector<std::string> keys;
      // What was handed again meanwhile waits for the next commit.
      for (const auto& [key, change] : changes) {
        keys.push_back(key);
        // If 5 was committed and 7 was handed meanwhile, the values differ and 7 stays.
        if (const auto found = waiting_.find(key); found != waiting_.end() && found->second == change)
          waiting_.erase(found);
      }
      committed_.push_back(std::move(keys));
      lastError_.clear();
      changed_.notify_all();
      continue;
    }
    lastError_ = error;
    changed_.notify_all();
    changed_.wait_for(lock, kBetweenAttempts, [this] { return stopping_; });
  }
}

}  // namespace engine
