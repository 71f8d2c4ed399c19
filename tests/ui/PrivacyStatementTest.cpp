#include "ui/PrivacyStatement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

TEST(PrivacyStatementTest, EachSectionIsAPageWithItsHeadingAndNoMarkup) {
  const auto pages = PrivacyPages(
      "# Privacy\n\nWhat this is.\n\n## Kept\n\n- `progress.sqlite`: your **stars**\n\n## Sent\n\n**Nothing.**\n");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], "What this is.\n\nKept\n\n\xe2\x80\xa2 progress.sqlite: your stars");
  EXPECT_EQ(pages[1], "Sent\n\nNothing.");
}

TEST(PrivacyStatementTest, TheShippedStatementFitsItsPanel) {
  std::ifstream in(HIDEAWAY_SOURCE_DIR "/docs/PRIVACY.md");
  std::stringstream text;
  text << in.rdbuf();
  const auto pages = PrivacyPages(text.str());
  ASSERT_GE(pages.size(), 3u);
  for (const std::string& page : pages) {
    SCOPED_TRACE(page.substr(0, 40));
    int lines = 1;
    std::size_t longest = 0, start = 0;
    for (std::size_t at = page.find('\n');; at = page.find('\n', start)) {
      const std::size_t end = at == std::string::npos ? page.size() : at;
      longest = std::max(longest, end - start);
      if (at == std::string::npos) break;
      ++lines;
      start = at + 1;
    }
    // The panel shows about 17 lines of 100 characters at its text size.
    EXPECT_LE(lines, 17);
    EXPECT_LE(longest, 100u);
  }
}

}  // namespace
