// The game ended abruptly around its save points, 200 times: by the script's `kill` between frames
// and by SIGKILL from outside at seeded random moments. After each, the SQLite file must be intact
// and hold exactly what the writes that completed before the end left in it.
//
// What completed is known from the trace: the store emits `store` after the commit returns, and
// every line is flushed. A kill between frames leaves no write half done, so the store must be
// exactly the state after the traced writes. A kill from outside can land after a commit and
// before its trace line; then, and only then, the store may also be exactly one write further on.
// The values of each write come from a reference run of the same deterministic script.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

constexpr int kTrialsPerWay = 100;
constexpr int kRounds = 12;
constexpr long long kFirstDay = 1700000000;
constexpr long long kDayAndAHalf = 129600;  // beyond a day: every round's daily reward is due

using StoreState = std::map<std::string, std::string>;  // key → "type:value"

long long RoundClock(int round) { return kFirstDay + round * kDayAndAHalf; }

// Each round collects the daily reward (PreviousTime, +50 coins), then presses Play (GameData saved,
// the level-selection flag the first time) and goes back. The clock is set in the frame of each
// press, so every stored time is exactly a round's clock; the coins grow, so every GameData write
// differs from the one before it. The run ends through the normal exit, which saves both records.
std::vector<std::string> ScenarioLines() {
  std::vector<std::string> lines{"wait 10.5"};
  for (int round = 0; round < kRounds; ++round) {
    const std::string clock = "clock =" + std::to_string(RoundClock(round));
    lines.insert(lines.end(),
                 {clock, "click Canvas/MainPanel/DailyRewardButton", "frames 2", "click Canvas/MainPanel/PlayButton",
                  "frames 2", "closead", "frames 2", "clock =" + std::to_string(RoundClock(round + 1)),
                  "click Canvas/BackButton", "frames 2"});
  }
  lines.push_back("quit");
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// One committed transaction: the keys it set, with their values as StoreState keeps them. The
// daily reward stores its time and the progress together.
struct Write {
  std::vector<std::pair<std::string, std::string>> entries;
};

// The keys of a traced write: "keys" for a transaction of several, else "key".
std::vector<std::string> KeysOf(const Json& event) {
  if (event.contains("keys")) return event["keys"].get<std::vector<std::string>>();
  return {event.value("key", "")};
}

std::string KeysText(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += (text.empty() ? "" : "+") + key;
  return text;
}

// The writes of a whole run, in order, with the values they stored.
struct Model {
  std::vector<Write> writes;

  StoreState After(std::size_t count) const {
    StoreState state;
    for (std::size_t i = 0; i < count && i < writes.size(); ++i)
      for (const auto& [key, value] : writes[i].entries) state[key] = value;
    return state;
  }
  std::vector<std::string> Keys(std::size_t i) const {
    std::vector<std::string> keys;
    for (const auto& entry : writes[i].entries) keys.push_back(entry.first);
    return keys;
  }
};

// The stored text is the one the save's debug line printed after reading the key back.
std::optional<std::string> SavedText(const std::vector<Json>& trace, std::size_t after, const std::string& prefix) {
  for (std::size_t i = after + 1; i < trace.size(); ++i) {
    if (trace[i].value("ev", "") != "log") continue;
    const std::string text = trace[i].value("text", "");
    if (text.starts_with(prefix)) return text.substr(prefix.size());
  }
  return std::nullopt;
}

std::string Describe(const StoreState& state) {
  std::ostringstream out;
  for (const auto& [key, value] : state) out << "\n    " << key << " = " << value;
  return state.empty() ? "\n    (empty)" : out.str();
}

// Opened read-write, as the game's next start would: a transaction the kill cut short is rolled
// back from its journal first. Reads every row and runs the integrity check.
struct StoreReading {
  bool exists = false;
  std::string integrity;
  StoreState state;
  std::string error;
};

StoreReading ReadStore(const std::filesystem::path& file) {
  StoreReading reading;
  reading.exists = std::filesystem::exists(file);
  if (!reading.exists) return reading;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    reading.error = std::string("cannot open: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return reading;
  }
  auto each = [&](const char* sql, auto row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
      // A file whose first write was cut short before the table was committed holds no table.
      if (std::string_view(sqlite3_errmsg(db)).starts_with("no such table")) return;
      reading.error += std::string(sql) + ": " + sqlite3_errmsg(db);
      return;
    }
    int stepped = 0;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
    if (stepped != SQLITE_DONE) reading.error += std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  };
  auto text = [](sqlite3_stmt* statement, int column) {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(chars ? chars : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
  };
  each("PRAGMA integrity_check",
       [&](sqlite3_stmt* row) { reading.integrity += (reading.integrity.empty() ? "" : "; ") + text(row, 0); });
  each("SELECT key, typeof(value), CAST(value AS TEXT) FROM prefs",
       [&](sqlite3_stmt* row) { reading.state[text(row, 0)] = text(row, 1) + ":" + text(row, 2); });
  sqlite3_close(db);
  return reading;
}

// One uninterrupted run of the scenario: the order of its writes and what each stored.
Model ReferenceRun() {
  Installation game;
  const RunResult run = game.Play(Joined(ScenarioLines()));
  Model model;
  EXPECT_TRUE(run.exited && run.status == 0) << run.err;
  int collected = 0;
  for (std::size_t i = 0; i < run.trace.size(); ++i) {
    if (run.trace[i].value("ev", "") != "store") continue;
    Write write;
    for (const std::string& key : KeysOf(run.trace[i])) {
      std::optional<std::string> value;
      if (key == "GameData") value = SavedText(run.trace, i, "Game data saved: ");
      if (key == "GameAnalytics") value = SavedText(run.trace, i, "Analytics flags saved: ");
      if (value) value = "text:" + *value;
      if (key == "PreviousTime") value = "integer:" + std::to_string(RoundClock(collected++));
      EXPECT_TRUE(value) << "no known value for the write of '" << key << "'";
      if (value) write.entries.emplace_back(key, *value);
    }
    model.writes.push_back(std::move(write));
  }
  EXPECT_EQ(collected, kRounds) << "every round should collect its daily reward";
  // The model must describe what the run really left behind.
  const StoreReading reading = ReadStore(game.storeFile());
  EXPECT_EQ(reading.integrity, "ok");
  EXPECT_EQ(reading.state, model.After(model.writes.size())) << Describe(reading.state);
  return model;
}

// SIGKILL from outside: once the trace shows `afterWrites` store events, `delay` later.
struct OutsideKill {
  std::size_t afterWrites = 0;
  std::chrono::microseconds delay{0};
};

struct Trial {
  int index = 0;
  std::optional<std::size_t> killAfterLine;  // the script's own `kill` after this many lines
  std::optional<OutsideKill> outsideKill;
};

// Follows the trace as the game writes it, counting its `store` lines.
class StoreLineCounter {
 public:
  explicit StoreLineCounter(std::filesystem::path file) : file_(std::move(file)) {}
  std::size_t Count() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return count_;
    in.seekg(static_cast<std::streamoff>(read_));
    std::string chunk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pending_ += chunk;
    read_ += chunk.size();
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      count_ += pending_.substr(0, end).find("\"ev\":\"store\"") != std::string::npos;
    return count_;
  }

 private:
  std::filesystem::path file_;
  std::size_t read_ = 0;
  std::string pending_;
  std::size_t count_ = 0;
};

void KillAround(const Installation& game, const OutsideKill& plan, pid_t pid) {
  StoreLineCounter lines(game.traceFile());
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (lines.Count() < plan.afterWrites && !HasEnded(pid) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  std::this_thread::sleep_for(plan.delay);
  ::kill(pid, SIGKILL);
}

// Every so often the player starts the game again after the crash: it must load what was kept.
constexpr int kRestartEvery = 10;

std::string RestartFailure(const Installation& game, const StoreState& kept) {
  const RunResult run = game.Play("wait 10.5\nquit\n");
  if (!run.exited || run.status != 0) return "the next start failed: " + run.err;
  const bool hadProgress = kept.contains("GameData");
  if (hadProgress != run.LastLog("Game data loaded from the store").has_value())
    return std::string("the next start ") + (hadProgress ? "did not load" : "claimed to load") + " the kept progress";
  if (const auto data = kept.find("GameData"); data != kept.end() && run.LastLog("Game data saved: ") &&
                                               "text:" + *run.LastLog("Game data saved: ") != data->second)
    return "the next start saved other progress than it had loaded";
  return {};
}

struct Outcome {
  std::string failure;        // empty when the store kept exactly what completed
  bool killed = false;        // false: the run had ended by itself before the kill
  bool inFlight = false;      // the store held one commit more than the trace showed
  std::size_t completed = 0;  // writes traced before the end
};

Outcome RunTrial(const Model& model, const Trial& trial) {
  Installation game;
  std::vector<std::string> lines = ScenarioLines();
  if (trial.killAfterLine) lines.insert(lines.begin() + static_cast<long>(*trial.killAfterLine), "kill");
  Installation::WhileRunning meanwhile;
  if (trial.outsideKill) meanwhile = [&](pid_t pid) { KillAround(game, *trial.outsideKill, pid); };
  const RunResult run = game.Play(Joined(lines), meanwhile);
  Outcome outcome;
  outcome.killed = !run.exited && run.status == SIGKILL;
  if (run.timedOut) return {"the run hung"};
  if (!outcome.killed && !(run.exited && run.status == 0)) return {"the run failed: " + run.err};

  std::size_t completed = 0;
  for (const Json& event : run.Events("store")) {
    if (completed >= model.writes.size() || KeysOf(event) != model.Keys(completed))
      return {"write " + std::to_string(completed) + " of '" + KeysText(KeysOf(event)) +
              "' departs from the reference run"};
    ++completed;
  }
  outcome.completed = completed;
  const StoreReading reading = ReadStore(game.storeFile());
  if (!reading.error.empty()) return {"store unreadable: " + reading.error};
  if (reading.exists && reading.integrity != "ok") return {"integrity check: " + reading.integrity};

  const StoreState traced = model.After(completed);
  // Only a kill from outside can fall between a commit and its trace line.
  const bool mayBeInFlight = trial.outsideKill && outcome.killed && completed < model.writes.size();
  outcome.inFlight = mayBeInFlight && reading.state != traced && reading.state == model.After(completed + 1);
  if (reading.state == traced || outcome.inFlight) {
    if (trial.index % kRestartEvery == 0) outcome.failure = RestartFailure(game, reading.state);
    return outcome;
  }
  std::ostringstream why;
  why << completed << " writes traced; the store holds" << Describe(reading.state) << "\n  expected"
      << Describe(traced);
  if (mayBeInFlight) why << "\n  or" << Describe(model.After(completed + 1));
  outcome.failure = why.str();
  return outcome;
}

const unsigned kWorkers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);

// Calls `work(i)` for i in [0, count) on a few workers at once.
void InParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < kWorkers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i; (i = next++) < count;) work(i);
    });
  for (std::thread& t : pool) t.join();
}

// Each trial has its own installation.
std::vector<Outcome> RunTrials(const Model& model, const std::vector<Trial>& trials) {
  std::vector<Outcome> outcomes(trials.size());
  InParallel(trials.size(), [&](std::size_t i) { outcomes[i] = RunTrial(model, trials[i]); });
  return outcomes;
}

std::string HowEnded(const Trial& trial) {
  if (trial.killAfterLine) return "kill after script line " + std::to_string(*trial.killAfterLine);
  return "SIGKILL " + std::to_string(trial.outsideKill->delay.count()) + " µs after the trace showed " +
         std::to_string(trial.outsideKill->afterWrites) + " writes";
}

// Fails for every trial that lost or invented data; returns how many were really killed mid-run.
int ExpectAllKept(const std::vector<Trial>& trials, const std::vector<Outcome>& outcomes) {
  int killed = 0, inFlight = 0;
  std::vector<std::size_t> completed;
  for (std::size_t i = 0; i < trials.size(); ++i) {
    completed.push_back(outcomes[i].completed);
    killed += outcomes[i].killed;
    inFlight += outcomes[i].inFlight;
    if (!outcomes[i].failure.empty())
      ADD_FAILURE() << "trial " << trials[i].index << " (" << HowEnded(trials[i]) << "): " << outcomes[i].failure;
  }
  std::cout << "[ trials   ] " << trials.size() << " runs, " << killed << " killed mid-run, " << inFlight
            << " with a commit the trace had not shown yet; writes done before the end: "
            << *std::min_element(completed.begin(), completed.end()) << " to "
            << *std::max_element(completed.begin(), completed.end()) << "\n";
  return killed;
}

TEST(DurabilityTest, ScriptKillKeepsExactlyTheCompletedWrites) {
  const Model model = ReferenceRun();
  ASSERT_FALSE(HasFailure());
  const std::size_t lines = ScenarioLines().size();
  std::mt19937 random(20240607);
  std::uniform_int_distribution<std::size_t> after(1, lines - 1);  // before the quit
  std::vector<Trial> trials;
  for (int i = 0; i < kTrialsPerWay; ++i) trials.push_back({i, after(random), std::nullopt});
  EXPECT_EQ(ExpectAllKept(trials, RunTrials(model, trials)), kTrialsPerWay);
}

TEST(DurabilityTest, SigkillFromOutsideKeepsTheCompletedWrites) {
  const Model model = ReferenceRun();
  ASSERT_FALSE(HasFailure());
  // Around each save point: after one of the writes (or none) has shown in the trace, within the
  // next few milliseconds, which is about as long as a committed write takes.
  std::mt19937 random(19700101);
  std::uniform_int_distribution<std::size_t> afterWrites(0, model.writes.size() - 1);
  std::uniform_int_distribution<long long> delay(0, 3000);
  std::vector<Trial> trials;
  for (int i = 0; i < kTrialsPerWay; ++i)
    trials.push_back({i, std::nullopt, OutsideKill{afterWrites(random), std::chrono::microseconds(delay(random))}});
  const int killed = ExpectAllKept(trials, RunTrials(model, trials));
  EXPECT_GE(killed, kTrialsPerWay * 9 / 10) << "nearly every kill should land while the game runs";
}

}  // namespace
}  // namespace e2e
