#pragma once
// Runs the real game binary headless in its own process, and reads what it left behind: the
// trace, its standard output and error, and the SQLite store, looked at as any other client would.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TempFolder.h"

namespace e2e {

using Json = nlohmann::ordered_json;

struct RunResult {
  bool exited = false;  // false: ended by a signal (or by the watchdog)
  int status = -1;      // exit status when exited, else the signal number
  bool timedOut = false;
  std::string out;
  std::string err;
  std::vector<Json> trace;  // empty when no trace file was written

  std::vector<Json> Events(const std::string& ev) const;
  std::vector<std::string> ErrLines() const;
  // Text of the last debug line starting with `prefix`, with the prefix cut off.
  std::optional<std::string> LastLog(const std::string& prefix) const;
  // The `tree` line of the object at `path` (its first occurrence), or empty.
  std::string TreeLine(const std::string& path) const;
};

// One installation: a data folder kept across runs, and a scratch folder for scripts and traces.
class Installation {
 public:
  // `realAds`: the ads come from the bundled VAST tags; otherwise the simulated networks stand in
  // (support/SimulatedAds.h).
  explicit Installation(bool realAds = false);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path storeFile() const { return dataDir_ / "progress.sqlite"; }
  std::filesystem::path traceFile() const { return scratch_.Path() / "trace.jsonl"; }

  // Stores `value` under `key` in the data folder's store before a run, as an earlier run would
  // have (a player's progress, a setting); false when the store refused it.
  bool Store(const std::string& key, const std::string& value) const;

  // Plays `script` with --headless --data-dir --seed 1 --trace; each run replaces the trace file.
  RunResult Play(const std::string& script) const;
  // Runs the binary with exactly these arguments. `meanwhile` runs as soon as the process has
  // started, before it is waited for (to watch it, or to kill it from outside as a crash would);
  // a run still going after `watchdog` is hung.
  using WhileRunning = std::function<void(pid_t)>;
  RunResult Run(const std::vector<std::string>& args, const WhileRunning& meanwhile = {},
                std::chrono::seconds watchdog = std::chrono::seconds(30)) const;
  RunResult Play(const std::string& script, const WhileRunning& meanwhile) const;
  std::filesystem::path WriteScript(const std::string& text) const;
  std::filesystem::path Scratch() const { return scratch_.Path(); }

  // What Run starts: the binary under test, or a copy of it elsewhere; `launcher` goes before it
  // (a program that execs it, such as nohup).
  std::filesystem::path binary = HIDEAWAY_BINARY;
  std::vector<std::string> launcher;

 private:
  testing_support::TempFolder scratch_;
  std::filesystem::path dataDir_;
};

// The store, read through the sqlite3 C API on its own read-only connection.
struct StoredValue {
  std::string type;  // SQLite's typeof(value): "text", "integer", …
  std::string text;
};
std::optional<StoredValue> ReadStored(const std::filesystem::path& file, const std::string& key);
std::string IntegrityCheck(const std::filesystem::path& file);
// True once the process has ended; it is left to be waited for (and keeps its pid until then).
bool HasEnded(pid_t pid);

// A multi-line string → its lines, without the line ends.
std::vector<std::string> Lines(const std::string& text);

}  // namespace e2e
