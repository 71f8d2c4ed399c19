/*
 * Runs a program as a child process with its output sent to files, waits for it under a time
 * limit, and gathers what it left into a RunResult. Play writes the script to disk and passes
 * fixed arguments to Run, which clears the previous output, spawns, polls for the end, then reads
 * the files back. Runs of one Installation share the same script, output and trace paths, so they
 * must not overlap, while the data folder carries over between them. The remaining functions
 * search a RunResult or query the SQLite file over a connection of their own.
 */
#include "e2e/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/store/KeyValueStore.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "support/SimulatedAds.h"

extern char** environ;

namespace e2e {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The caller's environment, with the default data folder pointed into the scratch folder so that
// a run which ignored --data-dir could never touch a real installation.
std::vector<std::string> ChildEnvironment(const std::filesystem::path& xdgDataHome) {
  std::vector<std::string> env;
  // 14 is the length of "XDG_DATA_HOME="; the inherited entry is dropped so that the one added
  // below has no duplicate competing with it.
  for (char** entry = environ; entry && *entry; ++entry)
    if (std::strncmp(*entry, "XDG_DATA_HOME=", 14) != 0) env.emplace_back(*entry);
  env.push_back("XDG_DATA_HOME=" + xdgDataHome.string());
  return env;
}

// The pointers borrow the strings' own buffers, so `strings` must outlive them and stay unchanged.
// The closing null marks the end of the array for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

// "a\n\nb\n" gives "a", "" and "b": inner empty lines are kept, but the final line end adds none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<Json> RunResult::Events(const std::string& ev) const {
  std::vector<Json> found;
  for (const Json& line : trace)
    if (line.value("ev", "") == ev) found.push_back(line);
  return found;
}

std::vector<std::string> RunResult::ErrLines() const { return Lines(err); }

std::optional<std::string> RunResult::LastLog(const std::string& prefix) const {
  std::optional<std::string> last;
  // Later matches overwrite earlier ones. A line equal to the prefix gives an empty string, while
  // no match at all gives nullopt.
  for (const Json& line : Events("log")) {
    const std::string text = line.value("text", "");
    if (text.starts_with(prefix)) last = text.substr(prefix.size());
  }
  return last;
}

std::string RunResult::TreeLine(const std::string& path) const {
  // The added space ends the path, so "Room/Door" does not match the line of "Room/Doorway".
  for (const std::string& line : Lines(out))
    if (line.starts_with(path + " ")) return line;
  return {};
}

// dataDir_ is built from scratch_, so scratch_ has to stay declared before it in the class.
Installation::Installation(bool realAds) : dataDir_(scratch_.Path() / "data") {
  std::filesystem::create_directory(dataDir_);
  if (!realAds) testing_support::UseSimulatedAds(dataDir_);
  std::filesystem::create_directory(scratch_.Path() / "xdg");
}

bool Installation::Store(const std::string& key, const std::string& value) const {
  auto trace = engine::Trace::InMemory();
  engine::DebugLog log(*trace, false);
  engine::KeyValueStore store(storeFile(), *trace, log);
  return store.SetString(key, value);
}

std::filesystem::path Installation::WriteScript(const std::string& text) const {
  const auto file = scratch_.Path() / "run.script";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is returned.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  return file;
}

RunResult Installation::Play(const std::string& script) const { return Play(script, {}); }

RunResult Installation::Play(const std::string& script, const WhileRunning& meanwhile) const {
  return Run({"--headless", "--data-dir", dataDir_.string(), "--seed", "1", "--script", WriteScript(script).string(),
              "--trace", traceFile().string()},
             meanwhile);
}

bool HasEnded(pid_t pid) {
  // WNOWAIT leaves the child for Run's waitpid to collect. While it still runs, WNOHANG makes the
  // call succeed with si_pid 0, hence the comparison with pid.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Under a script the game runs as fast as the CPU allows; a run that outlasts the watchdog is hung.
RunResult Installation::Run(const std::vector<std::string>& args, const WhileRunning& meanwhile,
                            std::chrono::seconds watchdog) const {
  const auto outFile = scratch_.Path() / "stdout.txt";
  const auto errFile = scratch_.Path() / "stderr.txt";
  // Without this, a run that writes no trace would be reported with the previous run's.
  for (const auto& stale : {outFile, errFile, traceFile()}) std::filesystem::remove(stale);

  // posix_spawn does not search PATH, so the first element, launcher or binary, must be a usable
  // path.
  std::vector<std::string> argv = launcher;
  argv.push_back(binary.string());
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env = ChildEnvironment(scratch_.Path() / "xdg");
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envPointers = Pointers(env);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(), envPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (spawned != 0) throw std::runtime_error("posix_spawn " + argv[0] + ": " + std::strerror(spawned));

  RunResult result;
  int wstatus = 0;
  if (meanwhile) meanwhile(pid);  // unreaped, the child keeps its pid even once it has ended
  // The clock starts once `meanwhile` has returned; time spent in the callback is not limited.
  const auto deadline = std::chrono::steady_clock::now() + watchdog;
  while (::waitpid(pid, &wstatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &wstatus, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  result.exited = WIFEXITED(wstatus);
  // Exit code 3 gives exited true and status 3; a SIGKILL gives exited false and status 9.
  result.status = result.exited ? WEXITSTATUS(wstatus) : (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : -1);
  result.out = ReadAll(outFile);
  result.err = ReadAll(errFile);
  if (std::filesystem::exists(traceFile())) {
    // An empty text passes the check below uncut, because npos equals size() - 1 when the size is
    // 0.
    std::string text = ReadAll(traceFile());
    // A process killed from outside may leave its last line half written: it never happened.
    if (const auto lastEnd = text.rfind('\n'); lastEnd != text.size() - 1)
      text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    // A complete line that is not valid JSON makes parse throw out of Run.
    for (const std::string& line : Lines(text))
      if (!line.empty()) result.trace.push_back(Json::parse(line));
  }
  return result;
}

// An unopenable file, a missing prefs table and an absent key all give nullopt. A stored integer 5
// comes back as {"integer", "5"}.
std::optional<StoredValue> ReadStored(const std::filesystem::path& file, const std::string& key) {
  std::optional<StoredValue> value;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT typeof(value), CAST(value AS TEXT) FROM prefs WHERE key = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        // The explicit byte count keeps text with embedded zero bytes whole; an SQL NULL becomes
        // type "null" with empty text.
        value = StoredValue{type ? type : "",
                            std::string(text ? text : "", std::size_t(sqlite3_column_bytes(statement, 1)))};
      }
    }
    // Finalizing comes before closing, since sqlite3_close refuses a connection with live
    // statements. Both calls accept null.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

std::string IntegrityCheck(const std::filesystem::path& file) {
  std::string verdict = "cannot open";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
      verdict.clear();
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        verdict += verdict.empty() ? "" : "; ";
        verdict += text ? text : "";
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return verdict;
}

}  // namespace e2e
