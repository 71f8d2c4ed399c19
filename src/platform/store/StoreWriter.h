#pragma once
// The store's background writer. A save that cannot take the write lock at once (another program
// holds it) is handed here instead of making the frame wait: the writer keeps the latest value of
// every key handed to it and commits them all in one transaction as soon as the lock is free, on a
// connection of its own. Reads of the store see what waits here first, so the game reads what it
// wrote. Changes handed here later never overtake earlier ones: each commit takes all of them.

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/StoreCommit.h"
#include "platform/store/StoreFiles.h"

namespace engine {

class StoreWriter {
 public:
  using Value = storecommit::Value;
  using Change = std::optional<Value>;  // nothing: the key is deleted

  // `opened` is the file the store opened: once the path names another file, nothing more is
  // written (the store was replaced while the game ran).
  StoreWriter(std::filesystem::path file, storefiles::Identity opened);
  // Stops after the attempt in progress (at most one busy wait); what still waits is not written.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Hand(const std::vector<storecommit::Entry>& entries, const std::vector<std::string>& deleteKeys);
  bool Idle();
  // What waits for `key`; nothing when nothing does.
  std::optional<Change> Waiting(const std::string& key);
  std::map<std::string, Change> AllWaiting();
  // Waits until everything handed has been committed, at most `within`; true when it has.
  bool Flush(std::chrono::milliseconds within);
  // The keys of each commit made since the last call, for the trace (written by the main thread).
  std::vector<std::vector<std::string>> TakeCommitted();
  std::string lastError();

 private:
  void Loop();
  bool Attempt(const std::map<std::string, Change>& changes, std::string& error);

  const std::filesystem::path file_;
  const storefiles::Identity opened_;
  sqlite3* db_ = nullptr;  // the writer thread's own

  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Change> waiting_;
  std::vector<std::vector<std::string>> committed_;
  std::string lastError_;
  bool stopping_ = false;
  bool givenUp_ = false;  // the file was replaced: nothing more is written
  std::thread thread_;    // last: started once everything above is set
};

}  // namespace engine
