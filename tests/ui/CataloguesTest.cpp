// The translations as shipped: every catalogue translates every text of the template, keeps its
// placeholders, and the design's English texts (typos and capitals included) stand in the
// template exactly as the game shows them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// Reads the gettext files under po/ from the source tree and holds the translations against the
// template. ReadCatalogue turns a file into a map keyed by English text, PluralForms takes the
// form count from its header, and Placeholders reduces a text to the argument numbers it uses. The
// first test loads the template once, then compares each language named in LINGUAS with it in both
// directions, so that nothing is missing and nothing obsolete. The second looks fixed English
// texts up in the same kind of map.
const std::filesystem::path kPo = std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "po";

struct Entry {
  std::string id;
  std::string translation;         // or, for a plural entry, its first form
  std::vector<std::string> forms;  // a plural entry's forms, msgstr[0] on
  bool plural = false;
  bool fuzzy = false;
};

// A .po file's entries by their English text (the header, whose text is empty, left out).
std::map<std::string, Entry> ReadCatalogue(const std::filesystem::path& file) {
  std::ifstream in(file);
  // A file that cannot be opened fails the test without stopping it: the loop reads nothing and an
  // empty map comes back.
  EXPECT_TRUE(in) << file;
  std::map<std::string, Entry> entries;
  Entry entry;
  // The string a following bare quoted line continues, or null when such a line is to be skipped.
  // It points into `entry`, so it is cleared whenever the entry is.
  std::string* into = nullptr;
  // Files the gathered entry and starts an empty one. The header and repeated blank lines have an
  // empty id and are dropped here; of two entries with the same text the later one stays.
  const auto finish = [&] {
    if (!entry.id.empty()) entries[entry.id] = entry;
    entry = Entry{};
    into = nullptr;
  };
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      finish();
    } else if (line.starts_with("#,")) {
      // Flags stand ahead of the msgid they belong to, which is why an entry is reset at the blank
      // line and not at its msgid.
      entry.fuzzy = line.find("fuzzy") != std::string::npos;
    } else if (line.starts_with("msgid ")) {
      // The quoted part is parsed as a JSON string, which undoes escapes such as \n and \"; one
      // that JSON does not know throws.
      into = &entry.id;
      *into = nlohmann::json::parse(line.substr(6)).get<std::string>();
    } else if (line.starts_with("msgid_plural ")) {
      entry.plural = true;
      // The English plural is not kept, and neither are its continuation lines.
      into = nullptr;
    } else if (line.starts_with("msgstr[")) {
      entry.forms.push_back(nlohmann::json::parse(line.substr(line.find(' ') + 1)).get<std::string>());
      // Taken afresh after each push_back, which may move the earlier forms.
      into = &entry.forms.back();
      if (entry.forms.size() == 1) entry.translation = entry.forms.front();
    } else if (line.starts_with("msgstr ")) {
      into = &entry.translation;
      *into = nlohmann::json::parse(line.substr(7)).get<std::string>();
    } else if (line.starts_with("\"") && into) {
      *into += nlohmann::json::parse(line).get<std::string>();
    }
  }
  // The last entry need not have a blank line after it.
  finish();
  return entries;
}

// How many plural forms a catalogue's header says its language has.
std::size_t PluralForms(const std::filesystem::path& file) {
  std::ifstream in(file);
  const std::regex forms(R"(nplurals=([0-9]+))");
  std::smatch match;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, match, forms)) return std::stoul(match[1].str());
  // No count found: the caller's check for at least 2 then fails.
  return 0;
}

// The arguments a pattern takes, in the order they are filled: "%s" in turn, or "%2$s".
std::vector<int> Placeholders(const std::string& text) {
  std::vector<int> found;
  int next = 0;
  // "%%" is matched too, only to be skipped: otherwise the "%s" inside "%%s" would count as an
  // argument.
  const std::regex placeholder(R"(%(?:([1-9])\$)?s|%%)");
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) {
    if (it->str() == "%%") continue;
    found.push_back((*it)[1].matched ? std::stoi((*it)[1].str()) - 1 : next++);
  }
  // Sorted so that a translation may reorder its arguments but not drop one: "%2$s of %1$s" gives
  // 1, 0 and then {0, 1}, the same as "%s of %s".
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Catalogues, EachLanguageTranslatesEveryTextAndKeepsItsPlaceholders) {
  const std::map<std::string, Entry> texts = ReadCatalogue(kPo / "hideaway.pot");
  // With an empty template the loops over its texts would pass without checking anything.
  ASSERT_GT(texts.size(), 100u);
  std::ifstream linguas(kPo / "LINGUAS");
  std::vector<std::string> languages;
  for (std::string code; linguas >> code;) languages.push_back(code);
  // Order counts here too, and a new language has to be added to this list as well as to LINGUAS.
  EXPECT_EQ(languages, (std::vector<std::string>{"de", "fr", "es", "pt_BR", "ru"}));
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const std::map<std::string, Entry> catalogue = ReadCatalogue(kPo / (language + ".po"));
    const std::size_t pluralForms = PluralForms(kPo / (language + ".po"));
    EXPECT_GE(pluralForms, 2u) << "the header names the language's plural forms";
    for (const auto& [english, entry] : texts) {
      const auto it = catalogue.find(english);
      // An ASSERT, since the iterator is dereferenced below: the first missing text ends the whole
      // test.
      ASSERT_NE(it, catalogue.end()) << "missing: " << english;
      EXPECT_FALSE(it->second.fuzzy) << "fuzzy: " << english;
      EXPECT_EQ(it->second.plural, entry.plural) << "a counted text has plural forms: " << english;
      std::vector<std::string> translations =
          it->second.plural ? it->second.forms : std::vector{it->second.translation};
      if (it->second.plural) {
        EXPECT_EQ(translations.size(), pluralForms) << english;
      }
      for (const std::string& translation : translations) {
        EXPECT_FALSE(translation.empty()) << "untranslated: " << english;
        // Each plural form is held to the singular English text, so the form for one keeps its
        // "%s" as well.
        EXPECT_EQ(Placeholders(translation), Placeholders(english)) << english;
        EXPECT_EQ(std::count(translation.begin(), translation.end(), '\n'),
                  std::count(english.begin(), english.end(), '\n'))
            << "the same lines: " << english;
      }
    }
    for (const auto& [english, entry] : catalogue) EXPECT_TRUE(texts.contains(english)) << "obsolete: " << english;
    EXPECT_TRUE(
        std::filesystem::exists(std::filesystem::path(HIDEAWAY_LOCALE_DIR) / language / "LC_MESSAGES" / "hideaway.mo"))
        << "compiled by the build";
  }
}

TEST(Catalogues, TheDesignsTextsStandInEnglishExactlyAsWritten) {
  // The objectives the level scripts set and the level selection's star gate, as the design gives
  // them: spelling, capitals and all.
  const char* design[] = {"Sit On Sofa",
                          "Unlock The Door",
                          "Great Work",
                          "It Is Locked, Find Key To Unlock It",
                          "Damn Its Locked Too",
                          "Great, Open The Locked Door",
                          "Quickly Hide In Closet, He Is Coming",
                          "Find Your House",
                          "Finally We Escaped",
                          "Go Outside",
                          "Hide Things In Van",
                          "He Is Not Here, Pick His Diary",
                          "We Got His Diary, He Is At Park",
                          "Time To Light Some Fire",
                          "EveryThing Is In Order",
                          "Damn, How On Earth Is He Still ALive, Pick The Gun",
                          "Shoot Him",
                          "%s Stars Required To Play This Level"};
  // The texts are looked up as whole keys, so a changed capital or comma counts as missing.
  const std::map<std::string, Entry> texts = ReadCatalogue(kPo / "hideaway.pot");
  for (const char* english : design) EXPECT_TRUE(texts.contains(english)) << english;
}

}  // namespace
