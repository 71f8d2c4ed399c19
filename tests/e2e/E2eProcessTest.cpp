// The game as a process among others: a second copy on the same data folder, signals from the
// terminal (during play and during start-up), a trace reader that goes away, FIFOs where files should be, odd folder
// names and credentials in a configuration address.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Long enough for a signal to arrive while it plays.
constexpr const char* kPlayOn = "wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nwait 100000\nquit\n";

bool TraceShows(const fs::path& trace, const std::string& text) {
  std::ifstream in(trace);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  return all.find(text) != std::string::npos;
}

void WaitForTrace(const fs::path& trace, const std::string& text, pid_t pid) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!TraceShows(trace, text) && !HasEnded(pid) && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// While one copy plays, another started on its folder stops at once; a closed terminal, a quit
// key or a polite kill then end the first through its normal exit, which saves.
TEST(E2eProcessTest, OneCopyPerFolderAndSignalsLeaveThroughTheSavingExit) {
  for (const int sig : {SIGHUP, SIGQUIT, SIGTERM}) {
    SCOPED_TRACE(strsignal(sig));
    Installation game;
    RunResult second;
    const RunResult first = game.Play(kPlayOn, [&](pid_t pid) {
      WaitForTrace(game.traceFile(), "\"ev\":\"store\"", pid);
      Installation other;
      second = other.Run({"--headless", "--data-dir", game.dataDir().string(), "--trace", other.traceFile().string(),
                          "--quit-after", "1"});
      EXPECT_FALSE(fs::exists(other.traceFile())) << "the second copy started playing";
      ::kill(pid, sig);
    });
    EXPECT_TRUE(second.exited && second.status == 1) << second.status << " " << second.err;
    ASSERT_EQ(second.ErrLines().size(), 1u) << second.err;
    EXPECT_NE(second.ErrLines()[0].find("another copy of the game is using the data folder"), std::string::npos);

    ASSERT_FALSE(first.timedOut);
    EXPECT_TRUE(first.exited && first.status == 0) << first.status << " " << first.err;
    const auto stores = first.Events("store");
    ASSERT_GE(stores.size(), 2u);
    EXPECT_EQ(stores[stores.size() - 2]["key"], "GameData");
    EXPECT_EQ(stores.back()["key"], "GameAnalytics");
    EXPECT_EQ(stores.back()["f"], first.trace.back()["f"]) << "the exit's saves come last";
  }
}

// Whether the process has a handler of its own for `sig` (the SigCgt mask of its status).
bool CatchesSignal(pid_t pid, int sig) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("SigCgt:")) return ((std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1) != 0;
  return false;
}

// A signal that comes while the game is still starting is kept for the run loop, which leaves at
// once through the saving exit; a hang-up the game was started to ignore (nohup) stays ignored.
// The start-up is held at a known point: the trace is a FIFO, which the game cannot open (nor go
// on to its run loop) until the test opens it for reading, once the game's handlers are in place.
TEST(E2eProcessTest, ASignalDuringStartUpIsKeptForTheRunLoopAndAnIgnoredHangUpStaysIgnored) {
  struct Case {
    int sig;
    bool underNohup;
    bool stops;
  };
  for (const Case c : {Case{SIGTERM, false, true}, Case{SIGINT, false, true}, Case{SIGHUP, true, false}}) {
    SCOPED_TRACE(std::string(strsignal(c.sig)) + (c.underNohup ? " under nohup" : ""));
    Installation game;
    if (c.underNohup) game.launcher = {"/usr/bin/nohup"};
    const fs::path fifo = game.Scratch() / "trace.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    bool heldInStartUp = false;
    std::string trace;
    const RunResult run =
        game.Run({"--headless", "--data-dir", game.dataDir().string(), "--trace", fifo.string(), "--quit-after", "3"},
                 [&](pid_t pid) {
                   const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                   while (!CatchesSignal(pid, SIGTERM) && !HasEnded(pid) && std::chrono::steady_clock::now() < giveUp)
                     std::this_thread::sleep_for(std::chrono::milliseconds(2));
                   heldInStartUp = CatchesSignal(pid, SIGTERM) && !HasEnded(pid);
                   ::kill(pid, c.sig);
                   if (!heldInStartUp) return;  // nothing would open the FIFO's other end
                   std::ifstream in(fifo);      // lets the game open its trace; read until its exit closes it
                   trace.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                 });
    ASSERT_TRUE(heldInStartUp) << "the game had no handler in place while it started: " << run.status << " " << run.err;
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited && run.status == 0) << run.status << " " << run.err;
    const std::vector<std::string> lines = Lines(trace);
    ASSERT_FALSE(lines.empty());
    const Json last = Json::parse(lines.back());
    EXPECT_NE(trace.find("Game data saved"), std::string::npos) << "the exit saved";
    if (c.stops) {
      EXPECT_LE(last["f"].get<int>(), 2) << "the run loop stopped at its first frame";
    } else {
      EXPECT_GE(last["rt"].get<double>(), 3.0 - 1e-6) << "the run played to its end";
    }
    EXPECT_TRUE(ReadStored(game.storeFile(), "GameData").has_value());
  }
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    ::pclose(pipe);
  }
  return out;
}

std::string Quote(const std::string& text) { return "'" + text + "'"; }

// `--trace - | head -c 1`: the reader leaves after one byte; the game plays to its exit and saves.
TEST(E2eProcessTest, ATraceReaderThatGoesAwayStopsTheTraceNotTheGame) {
  Installation game;
  const std::string script =
      game.WriteScript("wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nquit\n").string();
  const std::string status = Shell("bash -c " +
                                   Quote("timeout 30 " + std::string(HIDEAWAY_BINARY) +
                                         " --headless --data-dir \"$0\" --seed 1 --script \"$1\" --trace -"
                                         " 2>/dev/null | head -c 1 >/dev/null; echo ${PIPESTATUS[0]}") +
                                   " " + Quote(game.dataDir().string()) + " " + Quote(script));
  EXPECT_EQ(status, "0\n");
  EXPECT_TRUE(ReadStored(game.storeFile(), "GameData")) << "the game did not reach its saves";
}

// A data folder named like an SQLite URI is a folder of that name, not a database in memory.
TEST(E2eProcessTest, ADataFolderNamedLikeAUriIsAFolder) {
  Installation game;
  const std::string script =
      game.WriteScript("wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nquit\n").string();
  const std::string status = Shell("cd " + Quote(game.Scratch().string()) + " && timeout 30 " + HIDEAWAY_BINARY +
                                   " --headless --data-dir 'file:mem?mode=memory' --seed 1 --script " + Quote(script) +
                                   " 2>/dev/null; echo $?");
  EXPECT_EQ(status, "0\n");
  EXPECT_TRUE(ReadStored(game.Scratch() / "file:mem?mode=memory" / "progress.sqlite", "GameData"));
}

// A FIFO nobody reads would block the game in open() for good; it is refused with a clear line.
TEST(E2eProcessTest, FifosAreRefusedWhereFilesAreRead) {
  struct Case {
    const char* what;
    const char* name;  // in the data folder
    bool config;       // the FIFO is the configuration address
  };
  const Case cases[] = {{"analytics log", "analytics.jsonl", false},
                        {"ad simulator profile", "ads-profile.json", false},
                        {"file:// configuration", "ads.json", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game;
    const fs::path fifo = game.dataDir() / c.name;
    fs::remove(fifo);  // the installation's own simulated-ads profile gives way to the FIFO
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> args{"--headless", "--data-dir", game.dataDir().string(),   "--seed",
                                  "1",          "--trace",    game.traceFile().string(), "--quit-after",
                                  "5"};
    if (c.config) args.insert(args.end(), {"--config-url", "file://" + fifo.string()});
    const RunResult run = game.Run(args, {}, std::chrono::seconds(15));
    ASSERT_FALSE(run.timedOut) << "the game hung on the FIFO";
    EXPECT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
}

// Credentials in the configuration address never reach the terminal or the trace in clear.
// Credentials and tokens in the configuration's address reach neither standard error nor the
// trace, however the address is spelled; the address itself is still named (masked) in the warning.
TEST(E2eProcessTest, PasswordsInAddressesAreHidden) {
  for (const std::string& url : {std::string("http://player:s3cret@127.0.0.1:9/ads.json"),
                                 std::string("http:/player:s3cret@127.0.0.1:9/ads.json"),
                                 std::string("http://player:s3'cr\"et@127.0.0.1:9/ads.json"),
                                 std::string("http://player:s3 cret@127.0.0.1:9/ads.json"),
                                 std::string("http://127.0.0.1:9/ads.json?token=s3cret")}) {
    SCOPED_TRACE(url);
    Installation game;
    const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--trace",
                                    game.traceFile().string(), "--quit-after", "1", "--config-url", url});
    ASSERT_TRUE(run.exited && run.status == 0) << run.err;
    EXPECT_NE(run.err.find("HTTP GET "), std::string::npos) << run.err;
    // The temporary folder's random name may hold the same letters; it is no part of an address.
    const auto outsideFolder = [&](std::string text) {
      const std::string folder = game.dataDir().parent_path().string();
      for (std::size_t at; (at = text.find(folder)) != std::string::npos;) text.erase(at, folder.size());
      return text;
    };
    const std::string err = outsideFolder(run.err);
    EXPECT_EQ(err.find("s3"), std::string::npos) << run.err;
    EXPECT_EQ(err.find("cret"), std::string::npos) << run.err;
    for (const Json& json : run.trace) {
      const std::string line = outsideFolder(json.dump());
      EXPECT_EQ(line.find("s3"), std::string::npos) << line;
      EXPECT_EQ(line.find("cret"), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace e2e
