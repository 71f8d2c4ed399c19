// Exit statuses: 2 for a command line or script that cannot run (refused before anything is
// written), 1 for a game that cannot go on (after the normal exit has saved the progress).
// The command line's refusals are read in process (tests/app/RunOptionsTest.cpp); one of them is
// run here end to end, with the refusals that only the running game can find.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "e2e/GameProcess.h"

namespace e2e {
namespace {

bool IsEmptyFolder(const std::filesystem::path& dir) { return std::filesystem::is_empty(dir); }

TEST(E2eExitStatusTest, BadInputIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    std::vector<std::string> options;    // after --headless --data-dir D --trace T; "@x" is x in the scratch folder
    std::optional<std::string> badLine;  // a script of `wait 1`, this line, `quit`
    std::string named;                   // what the error line must mention
  };
  const Case cases[] = {
      {"unknown option (any command-line refusal)", {"--bogus"}, {}, "--bogus"},
      {"a setting out of its range", {"--set", "settings.musicVolume=150"}, {}, "settings.musicVolume"},
      {"unknown script command", {}, "launch now", "launch"},
      {"wait without seconds", {}, "wait x", "wait x"},
      {"unknown key", {}, "key nosuchkey", "nosuchkey"},
      {"walk without a target", {}, "walk", "walk"},
      {"missing script file", {"--script", "@no-such.script"}, {}, "no-such.script"},
      {"a folder as the script", {"--script", "@"}, {}, "folder"},
      {"trace into a missing folder", {"--trace", "@no/such/trace.jsonl"}, {}, "trace.jsonl"},
      {"wait beyond a year", {}, "wait 1e300", "wait 1e300"},
      {"frames beyond a year", {}, "frames 1e300", "frames 1e300"},
      {"clock beyond range", {}, "clock =-1e300", "clock =-1e300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game(/*realAds=*/true);  // nothing in the data folder to begin with
    std::vector<std::string> args{"--headless", "--data-dir", game.dataDir().string(), "--trace",
                                  game.traceFile().string()};
    if (c.badLine)
      args.insert(args.end(), {"--script", game.WriteScript("wait 1\n" + *c.badLine + "\nquit\n").string()});
    for (const std::string& option : c.options)
      args.push_back(option.starts_with('@') ? (game.Scratch() / option.substr(1)).string() : option);

    const RunResult run = game.Run(args);
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    if (c.badLine) {
      EXPECT_NE(lines[0].find(":2:"), std::string::npos) << "should name the line: " << lines[0];
    }
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_FALSE(std::filesystem::exists(game.storeFile()));
    EXPECT_TRUE(IsEmptyFolder(game.dataDir())) << "the data folder was written to";
    EXPECT_FALSE(std::filesystem::exists(game.traceFile())) << "the trace was opened";
  }
}

// Script paths the system cannot follow, or that name no file to read: one line and exit 2, never
// an abort or a wait for a writer.
TEST(E2eExitStatusTest, ScriptPathsThatCannotBeReadAreRefusedInOneLine) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::string (*make)(const fs::path& scratch);
    std::string named;
  };
  const Case cases[] = {
      {"a link loop",
       [](const fs::path& scratch) {
         fs::create_symlink(scratch / "b", scratch / "a");
         fs::create_symlink(scratch / "a", scratch / "b");
         return (scratch / "a").string();
       },
       "cannot read"},
      {"a name over 255 bytes", [](const fs::path& scratch) { return (scratch / std::string(300, 'x')).string(); },
       "cannot read"},
      {"a FIFO",
       [](const fs::path& scratch) {
         const fs::path fifo = scratch / "fifo.script";
         ::mkfifo(fifo.c_str(), 0600);
         return fifo.string();
       },
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Installation game(/*realAds=*/true);  // nothing in the data folder to begin with
    const std::string script = c.make(game.Scratch());
    const RunResult run = game.Run({"--headless", "--data-dir", game.dataDir().string(), "--script", script}, {},
                                   std::chrono::seconds(10));
    ASSERT_FALSE(run.timedOut);
    EXPECT_TRUE(run.exited && run.status == 2) << run.status << " " << run.err;
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.named), std::string::npos) << lines[0];
    EXPECT_TRUE(IsEmptyFolder(game.dataDir())) << "the data folder was written to";
  }
}

}  // namespace
}  // namespace e2e
