#pragma once
// The persistent key-value store of strings and integers, on one SQLite file.
// Table `prefs(key TEXT PRIMARY KEY, value)`: integers are stored as integers, strings as text.
// Every set is one committed transaction, so what a save point wrote survives a crash right after it
// (unless another program held the write lock: then it waits in the writer thread, see below).
// The file is created only by the first write: reading never leaves anything on disk.
//
// A read that fails (the file locked by another process for longer than the busy timeout, an I/O
// error, a damaged page) is told apart from an absent key, so the game never takes a store it could
// not read for an empty one. A file that is not this store (another program's database, a `prefs`
// table of another shape, not SQLite at all) is refused at open: nothing is read from it and nothing
// is written to it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/StoreCommit.h"
#include "platform/store/StoreFiles.h"

struct sqlite3;

namespace engine {

class DebugLog;
class StoreWriter;
class Trace;

enum class StoreRead { Found, Absent, Failed };

class KeyValueStore {
 public:
  using Value = storecommit::Value;
  using Entry = storecommit::Entry;

  // Does not touch the disk; the file is opened when it exists or when something is written.
  // A relative path is taken from the working directory now; the name is never read as a URI.
  KeyValueStore(std::filesystem::path file, Trace& trace, DebugLog& log);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key that is absent, holds no value of the type asked for, or could not be read reads as the
  // default. Strings take any stored value as text; integers take integers, whole reals and
  // decimal text, so a `value` column of another affinity still reads what was written.
  int GetInt(std::string_view key, int defaultValue = 0);
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  bool HasKey(std::string_view key);
  // The same reads, saying whether the key was there, absent (or of the other type), or unreadable.
  StoreRead ReadInt(std::string_view key, std::int64_t& value);
  StoreRead ReadString(std::string_view key, std::string& value);

  // Each returns false (and logs one error line) when the write could not be committed; what the
  // store held before stays as it was. A write that cannot have the write lock at once (another
  // program holds it) never waits: it is handed to the store's writer thread, which commits it
  // as soon as it can (true is returned; reads see it at once, Flush waits for it).
  bool SetInt(std::string_view key, std::int64_t value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  // All entries in one transaction: after a crash the store holds all of them or none.
  bool SetAll(const std::vector<Entry>& entries);
  // Sets `entries` and deletes `deleteKeys`, all in one transaction.
  bool Replace(const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys);
  // The keys that start with `prefix`, in order; nothing when the store cannot be read.
  std::optional<std::vector<std::string>> KeysStartingWith(std::string_view prefix);

  // Waits (at most `within`) for saves still waiting for another program's lock; false, with the
  // reason in lastError(), when some could not be written. The game's exit calls it.
  bool Flush(std::chrono::milliseconds within);
  // Saves are waiting for another program's lock (the writer thread has them).
  bool writesWaiting();
  // Trace lines for the writer's commits; once a frame, from the main thread.
  void DeliverCommitted();

  const std::filesystem::path& File() const { return file_; }
  // Why the file was refused at open (it is not this store); empty while it is usable.
  const std::string& refusal() const { return refusal_; }
  // The last error the store logged, for a message that says why progress was not saved.
  const std::string& lastError() const { return lastError_; }

 private:
  enum class Opened { Yes, NoFile, Failed };
  Opened OpenForReading();
  bool OpenForWriting();
  bool Adopt(sqlite3* db);
  bool CompanionsUsable();
  bool StillTheOpenedFile();
  void EnsureWal();
  void AfterCommit();
  void TraceCommit(const std::vector<std::string>& keys);
  bool Commit(const std::vector<Entry>& entries, const std::vector<std::string>& deleteKeys);
  template <class Read>
  StoreRead Lookup(const char* sql, std::string_view key, Read read);
  void Fail(std::string_view what);
  int BusyMs() const;
  void NoteBusy(bool busy);

  std::filesystem::path file_;
  Trace& trace_;
  DebugLog& log_;
  sqlite3* db_ = nullptr;
  bool walSet_ = false;
  bool checkedLog_ = false;
  int commitsSinceCheckpoint_ = 0;
  std::optional<storefiles::Identity> opened_;  // the file the connection opened
  std::unique_ptr<StoreWriter> writer_;         // made when a save first has to wait for a lock
  bool waitedOut_ = false;                      // the last read gave up waiting for another process's lock
  std::string refusal_;
  std::string lastError_;
};

}  // namespace engine
