#include "ui/PrivacyStatement.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/system/Translations.h"

namespace {

std::string ShippedStatement() {
  std::ifstream in(HIDEAWAY_SOURCE_DIR "/docs/PRIVACY.md");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PrivacyStatementTest, EachSectionIsAPageWithItsHeadingAndNoMarkup) {
  const auto pages = PrivacyPages(
      "# Privacy\n\nWhat this is,\nin two lines.\n\n## Kept\n\n- `progress.sqlite`: your **stars**\n  and coins;\n"
      "- a log.\n\n## Sent\n\n**Nothing.**\n");
  ASSERT_EQ(pages.size(), 2u);
  // A paragraph or a list item is one line, for the panel to wrap and the catalogues to translate.
  EXPECT_EQ(pages[0],
            "What this is, in two lines.\n\nKept\n\n\xe2\x80\xa2 progress.sqlite: your stars and coins;\n"
            "\xe2\x80\xa2 a log.");
  EXPECT_EQ(pages[1], "Sent\n\nNothing.");
}

TEST(PrivacyStatementTest, TheShippedStatementFitsItsPanel) {
  const auto pages = PrivacyPages(ShippedStatement());
  ASSERT_GE(pages.size(), 3u);
  for (const std::string& page : pages) {
    SCOPED_TRACE(page.substr(0, 40));
    // The panel shows about 17 lines of 100 characters at its full text size.
    std::size_t lines = 0;
    std::istringstream in(page);
    for (std::string line; std::getline(in, line);) lines += 1 + line.size() / 100;
    EXPECT_LE(lines, 17u);
  }
}

TEST(PrivacyStatementTest, EveryParagraphReadsInThePlayersLanguage) {
  engine::StartTranslations(HIDEAWAY_LOCALE_DIR);
  const std::vector<std::string> pages = PrivacyPages(ShippedStatement());
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(ShownPrivacyPage(pages[0]), pages[0]) << "English as written";
  engine::SetLanguage("ru");
  std::vector<std::string> shown;
  for (const std::string& page : pages) shown.push_back(ShownPrivacyPage(page));
  engine::SetLanguage("");
  EXPECT_NE(shown[0].find("Что остаётся на твоём компьютере"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("\n\xe2\x80\xa2 progress.sqlite: "), std::string::npos) << "the bullets stay: " << shown[0];
  // Each paragraph is in the catalogues as the game cuts it (the template is made by a script of
  // its own): none stays English.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    std::istringstream english(pages[i]), russian(shown[i]);
    std::string line, translated;
    while (std::getline(english, line) && std::getline(russian, translated))
      if (!line.empty()) {
        EXPECT_NE(translated, line);
      }
    EXPECT_FALSE(std::getline(russian, translated)) << "as many paragraphs";
  }
}

}  // namespace
