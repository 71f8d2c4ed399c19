#pragma once
// The persistent key-value store of strings and integers, on one SQLite file.
// Table `prefs(key TEXT PRIMARY KEY, value)`: integers are stored as integers, strings as text.
// Every set is one committed transaction, so what a save point wrote survives a crash right after it.
// The file is created only by the first write: reading never leaves anything on disk.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

class DebugLog;
class Trace;

class KeyValueStore {
 public:
  // Does not touch the disk; the file is opened when it exists or when something is written.
  KeyValueStore(std::filesystem::path file, Trace& trace, DebugLog& log);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key that is absent, or holds the other type, reads as the default.
  int GetInt(std::string_view key, int defaultValue = 0);
  std::string GetString(std::string_view key, std::string_view defaultValue = "");
  bool HasKey(std::string_view key);

  // Each returns false (and logs one error line) when the write could not be committed;
  // what the store held before stays as it was.
  bool SetInt(std::string_view key, int value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);

  const std::filesystem::path& File() const { return file_; }

 private:
  bool OpenForReading();
  bool OpenForWriting();
  template <class Bind>
  bool Write(std::string_view key, const char* sql, Bind bind);

  std::filesystem::path file_;
  Trace& trace_;
  DebugLog& log_;
  sqlite3* db_ = nullptr;
};

}  // namespace engine
