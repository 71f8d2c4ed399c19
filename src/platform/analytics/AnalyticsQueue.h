#pragma once
// The events waiting for the analytics service, in an SQLite file in the data folder, so that
// nothing is lost while offline, across runs or when the game is killed.
//
// Table `events(id INTEGER PRIMARY KEY AUTOINCREMENT, utc REAL, body TEXT)`: ids only grow, so
// their order is the order the events happened in. One connection, guarded by one mutex: the
// main thread adds, the upload thread reads and removes, each step a short transaction.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct QueuedEvent {
  std::int64_t id = 0;
  std::string body;  // one JSON object
};

class AnalyticsQueue {
 public:
  // Opens (creating when needed) the file; null with `error` set when it cannot be used, and
  // `damaged` set when that is because the file is not a readable database.
  static std::unique_ptr<AnalyticsQueue> Open(const std::filesystem::path& file, std::string& error,
                                              bool* damaged = nullptr);
  ~AnalyticsQueue();
  AnalyticsQueue(const AnalyticsQueue&) = delete;
  AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

  // Appends one event; false (with `error`) when it could not be committed. Never waits: an event
  // that cannot go in at once (the file locked by another program, the upload thread busy with
  // it) is kept in memory, in order, until QueueWaiting puts it in.
  bool Push(const std::string& body, double utc, std::string& error);
  // Puts the events kept in memory into the file (the upload thread, which may wait); false with
  // `error` when it still cannot.
  bool QueueWaiting(std::string& error);
  // Events kept in memory, not yet in the file.
  std::size_t Waiting();
  // Drops the oldest events beyond `maxEvents`; returns how many went.
  std::size_t TrimToCount(std::size_t maxEvents);
  // Drops the events stamped before `utc`; returns how many went.
  std::size_t DropOlderThan(double utc);

  // Up to `count` events, oldest first (the ones kept in memory are put in the file first).
  std::vector<QueuedEvent> Oldest(std::size_t count);
  // Removes one event (one the service refused, or not JSON).
  std::size_t Remove(std::int64_t id);
  // Removes every event up to and including `lastId` (a batch the service accepted).
  std::size_t RemoveThrough(std::int64_t lastId);
  // Events in the file and kept in memory.
  std::size_t Count();

 private:
  explicit AnalyticsQueue(sqlite3* db) : db_(db) {}
  struct Unqueued {
    std::string body;
    double utc = 0;
  };
  std::size_t DeleteLocked(const char* sql, const std::function<void(sqlite3_stmt*)>& bind);
  int InsertLocked(const Unqueued& event, std::string& error);
  bool QueueWaitingLocked(std::string& error);

  std::mutex mutex_;
  sqlite3* db_;
  std::size_t count_ = 0;     // kept as rows come and go: counting the table costs a scan
  std::mutex unqueuedMutex_;  // taken alone or inside mutex_, never the other way round
  std::deque<Unqueued> unqueued_;
};

}  // namespace engine
