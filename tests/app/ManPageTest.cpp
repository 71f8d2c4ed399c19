// The man page is written from the tables --help prints (tools/manpage); this reads the page the
// build wrote and checks that it carries every option, setting and exit status --help shows, and
// that the copy of --help in docs/RUNNING.md is the text --help prints now.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLineHelp.h"
#include "core/SettingsTable.h"

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "--data-dir" as roff writes it.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '-' ? std::string("\\-") : std::string(1, c);
  return out;
}

TEST(ManPageTest, TheManPageAndHelpShowTheSameOptionsSettingsAndExitStatuses) {
  const std::string page = Read(HIDEAWAY_BUILD_DIR "/dist/hideaway.6");
  const std::string help = UsageText();
  ASSERT_FALSE(page.empty());
  for (const OptionHelp& option : CommandLineOptions()) {
    SCOPED_TRACE(std::string(option.name));
    EXPECT_NE(page.find("\\fB" + Roff(option.name) + "\\fR"), std::string::npos);
    EXPECT_NE(page.find(Roff(option.text)), std::string::npos) << "the man page's text differs from --help's";
    EXPECT_NE(help.find("  " + std::string(option.shortName.empty() ? option.name : option.shortName)),
              std::string::npos);
    if (!option.argument.empty()) {
      EXPECT_NE(page.find("\\fI" + Roff(option.argument) + "\\fR"), std::string::npos);
    }
  }
  for (const settings::SettingRow& row : settings::Table()) {
    SCOPED_TRACE(row.key);
    EXPECT_NE(page.find("\\fB" + Roff(row.key) + "\\fR\n" + Roff(row.accepts)), std::string::npos);
    EXPECT_NE(help.find(row.key), std::string::npos);
  }
  for (const ExitStatusHelp& status : ExitStatuses()) {
    SCOPED_TRACE(status.status);
    EXPECT_NE(page.find(".B " + std::to_string(status.status) + "\n" + Roff(status.text)), std::string::npos);
  }
  // The ones that were once missing from the page.
  for (const char* needed : {"\\-\\-window\\-size", "\\-\\-quality", "\\-\\-set", ".B 3\n"})
    EXPECT_NE(page.find(needed), std::string::npos) << needed;
}

// The first code block of the page is --help's text, kept by scripts/update-help-docs.sh.
TEST(ManPageTest, TheRunningPageShowsTheHelpAsItIsPrinted) {
  const std::string page = Read(HIDEAWAY_SOURCE_DIR "/docs/RUNNING.md");
  const std::string fence = "```\n";
  const std::size_t open = page.find("\n" + fence);
  ASSERT_NE(open, std::string::npos) << "docs/RUNNING.md has no code block";
  const std::size_t begin = open + 1 + fence.size();
  const std::size_t end = page.find("\n" + fence, begin);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(page.substr(begin, end + 1 - begin), UsageText())
      << "docs/RUNNING.md is behind --help: run scripts/update-help-docs.sh";
}

}  // namespace
