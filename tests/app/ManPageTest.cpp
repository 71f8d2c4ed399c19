// The man page is written from the tables --help prints (tools/manpage); this reads the page the
// build wrote and checks that it carries every option, setting and exit status --help shows, and
// that each language's page carries them too, in its own words, and that the copy of --help in
// docs/RUNNING.md is the text --help prints now.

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

TEST(ManPageTest, EachLanguagesPageHasTheSameSectionsAndTablesInItsOwnWords) {
  const std::string english = Read(HIDEAWAY_BUILD_DIR "/dist/hideaway.6");
  const auto sections = [](const std::string& page) {
    std::size_t count = 0;
    for (std::size_t at = page.find("\n.SH "); at != std::string::npos; at = page.find("\n.SH ", at + 1)) ++count;
    return count;
  };
  for (const char* language : {"de", "fr", "es", "pt_BR", "ru"}) {
    SCOPED_TRACE(language);
    const std::string page = Read(std::string(HIDEAWAY_BUILD_DIR "/dist/") + language + "/hideaway.6");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(sections(page), sections(english));
    EXPECT_NE(page.find("\nhideaway \\- "), std::string::npos) << "a NAME line whatis reads";
    for (const OptionHelp& option : CommandLineOptions()) {
      EXPECT_NE(page.find("\\fB" + Roff(option.name) + "\\fR"), std::string::npos) << option.name;
      EXPECT_EQ(page.find(Roff(option.text)), std::string::npos) << "still in English: " << option.text;
    }
    for (const settings::SettingRow& row : settings::Table())
      EXPECT_NE(page.find("\\fB" + Roff(row.key) + "\\fR\n"), std::string::npos) << row.key;
    for (const ExitStatusHelp& status : ExitStatuses()) {
      EXPECT_NE(page.find(".B " + std::to_string(status.status) + "\n"), std::string::npos);
      EXPECT_EQ(page.find(Roff(status.text)), std::string::npos) << "still in English: " << status.text;
    }
    EXPECT_EQ(page.find(Roff("0 to 100")), std::string::npos) << "the ranges read in the language too";
  }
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
