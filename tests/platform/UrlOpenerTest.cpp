/*
 * Checks which addresses may be opened, then opens some through a real child process. The launcher
 * is a small shell script written into a temporary folder; it reports back through two files, one
 * gathering a line per run and one describing the latest run. Opening does not wait for the
 * script, so the tests poll for the second file, which appears complete by a rename and is written
 * after the first. Warnings are read from an in-memory trace that the log writes into.
 */
#include "platform/system/UrlOpener.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

// An address passes with an http or https scheme in any letter case, "://", a host that is not
// empty, no blanks or control characters, and at most 2048 bytes. A user name, a port or empty
// brackets do not count as a host.
TEST(UrlAcceptanceTest, AcceptsOnlyWebAddressesWithAHost) {
  struct Case {
    std::string url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1#top", true},
      {"HTTPS://Example.com/", true},
      {"hTtP://x", true},
      {"https://user@example.com:8443/a", true},
      {"http://[::1]:8080/", true},
      {"https://example.com/?q=$(id)&r=`id`;s='t'|u\"v\"", true},
      {"https://example.com/" + std::string(2048 - 20, 'a'), true},
      {"https://example.com/" + std::string(2048 - 19, 'a'), false},
      {"", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com", false},
      {"mailto:someone@example.com", false},
      {"https:example.com", false},
      {"https:/example.com", false},
      {"example.com", false},
      {" https://example.com", false},
      {"http://x; rm -rf /", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nsecond line", false},
      {"https://example.com/\r", false},
      {"https://example.com/\t", false},
      {std::string("https://example.com/\0", 21), false},
      {"https://example.com/\x7f", false},
      {"https://", false},
      {"http:///path", false},
      {"http://?q", false},
      {"http://#frag", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http://[]/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsAcceptable(c.url), c.accepted) << '"' << c.url << '"';
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  // Returns copies, so the lines stay valid after the trace is cleared.
  std::vector<Json> Warnings() const {
    std::vector<Json> lines;
    for (const auto& line : trace->Events("log"))
      if (line["level"] == "warning") lines.push_back(line);
    return lines;
  }

  // A launcher that logs its argument to `runs`, then records its argument count, its pid, where its
  // standard streams pointed and its argument, renamed into place so a reader never sees half of it.
  std::filesystem::path WriteRecordingLauncher() const {
    // The streams are read through the script's own pid, since inside $(...) standard output is
    // the substitution's pipe. The argument comes last and without a newline, so all that follows
    // the fifth line is the argument, byte for byte. The run is logged before the record is
    // renamed into place, so once the record exists the run log is complete too.
    const std::filesystem::path script = folder.Path() / "launcher.sh";
    std::ofstream(script)
        << "#!/bin/sh\n"
           "printf '%s\\n' \"$1\" >> '"
        << runs.string()
        << "'\n"
           "in0=$(readlink /proc/$$/fd/0); out1=$(readlink /proc/$$/fd/1); err2=$(readlink /proc/$$/fd/2)\n"
           "out='"
        << record.string()
        << "'\n"
           "printf '%s\\n%s\\n%s\\n%s\\n%s\\n%s' \"$#\" \"$$\" \"$in0\" \"$out1\" \"$err2\" \"$1\" > \"$out.part\"\n"
           "mv \"$out.part\" \"$out\"\n"
           "echo 'noise the game must not see'\n";
    // A newly written file is not executable, and the opener starts the script directly by its
    // path.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }

  // Waits for the launcher to finish writing; a generous limit only stops a broken build hanging.
  static bool WaitFor(const auto& condition) {
    // A steady clock keeps the limit right if the system time is changed during the wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

  // Declaration order matters: the two paths are built from the folder and the log refers to the
  // trace, so each must come after what it uses.
  TempFolder folder;
  std::filesystem::path record = folder.Path() / "argv.txt";
  std::filesystem::path runs = folder.Path() / "runs.txt";
  std::unique_ptr<Trace> trace = Trace::InMemory();
  DebugLog log{*trace, false};
};

TEST_F(UrlOpenerTest, LauncherGetsTheAddressAsItsOnlyArgumentUntouched) {
  UrlOpener opener(log, WriteRecordingLauncher().string());
  // Full of characters that a shell would act on. Had one read the address, $HOME, for one, would
  // have been replaced and the comparison below would fail.
  const std::string url = "https://example.com/p?q=$(touch%20pwned)&r=`id`;s='t'|u\"v\"&w=$HOME\\*";
  ASSERT_TRUE(opener.Open(url));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(record); })) << "launcher never ran";

  std::ifstream in(record, std::ios::binary);
  std::string count, pid, in0, out1, err2;
  std::getline(in, count);
  std::getline(in, pid);
  std::getline(in, in0);
  std::getline(in, out1);
  std::getline(in, err2);
  // Braces are needed: with parentheses this line would declare a function.
  const std::string argument{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(count, "1");
  EXPECT_EQ(argument, url);
  EXPECT_EQ(in0, "/dev/null");
  EXPECT_EQ(out1, "/dev/null");
  EXPECT_EQ(err2, "/dev/null");
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
  EXPECT_TRUE(Warnings().empty());

  // Reaped by the opener: once waited for, the pid is gone rather than left a zombie.
  const pid_t child = std::stoi(pid);
  // Signal 0 sends nothing and only asks whether the pid exists. A zombie still has its pid, so
  // the call keeps succeeding until the parent has waited for it.
  EXPECT_TRUE(WaitFor([&] { return kill(child, 0) != 0 && errno == ESRCH; })) << "launcher left as a zombie";
}

TEST_F(UrlOpenerTest, RefusedAddressWarnsOnceOnOneLineAndStartsNothing) {
  UrlOpener opener(log, WriteRecordingLauncher().string());
  EXPECT_FALSE(opener.Open("javascript:alert(1)\nsecond"));
  const auto warnings = Warnings();
  ASSERT_EQ(warnings.size(), 1u);
  // The address holds a line break, so the warning has to carry it in some other form to stay on
  // one line.
  const std::string text = warnings[0]["text"];
  EXPECT_NE(text.find("javascript:alert(1)"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n'), std::string::npos) << text;

  // The launcher logs one run only: the accepted one.
  ASSERT_TRUE(opener.Open("https://example.com/after"));
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(record); }));
  std::ifstream in(runs);
  const std::string all{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(all, "https://example.com/after\n");
}

TEST_F(UrlOpenerTest, MissingLauncherFailsWithOneWarning) {
  // One launcher is given by full path, the other by a bare name to be looked up, as the two can
  // fail in different ways.
  for (const std::string& launcher :
       {(folder.Path() / "no-such-launcher").string(), std::string("hideaway-no-such-launcher-on-path")}) {
    // Drops the previous launcher's warning, so that the count of one holds for each.
    trace->Clear();
    UrlOpener opener(log, launcher);
    EXPECT_FALSE(opener.Open("https://example.com")) << launcher;
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 1u) << launcher;
    EXPECT_NE(warnings[0]["text"].get<std::string>().find(launcher), std::string::npos) << warnings[0];
  }
}

}  // namespace
}  // namespace engine
