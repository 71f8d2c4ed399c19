// The game's languages: which one the environment asks for, the shown text in each through the
// built catalogues (figures and addresses kept), and the English texts left exactly as written.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/system/Translations.h"

namespace engine {
namespace {

// Every test leaves the process in English, as the others expect it.
class Translations : public ::testing::Test {
 protected:
  void SetUp() override { StartTranslations(HIDEAWAY_LOCALE_DIR); }
  void TearDown() override { SetLanguage(""); }
};

TEST(LanguageChoice, TheEnvironmentAsksAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  };
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "de"},
      {{{"LANG", "fr_CA.UTF-8"}}, "fr"},
      {{{"LANG", "pt_BR.UTF-8"}}, "pt_BR"},
      {{{"LANG", "pt_PT.UTF-8"}}, "pt_BR"},  // the nearest catalogue rather than none
      {{{"LANG", "ru_RU.KOI8-R"}}, "ru"},
      {{{"LANG", "es_MX"}}, "es"},
      {{{"LANG", "ja_JP.UTF-8"}}, ""},
      {{{"LANG", "C"}}, ""},
      {{}, ""},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, "es"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:fr:de"}}, "fr"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "en:de"}}, ""},  // English first
      {{{"LANG", "C"}, {"LANGUAGE", "de"}}, ""},               // as gettext: LANGUAGE needs a locale
      {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ""}}, "ru"},
  };
  for (const Case& c : cases) {
    const std::string language = LanguageFromEnvironment([&c](const char* name) -> const char* {
      const auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    });
    std::string described;
    for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
    EXPECT_EQ(language, c.language) << described;
  }
}

TEST(LanguageChoice, PatternsTakeTheirArgumentsInOrderOrByPosition) {
  EXPECT_EQ(Format("%s was on %s", {"W", "Forward"}), "W was on Forward");
  EXPECT_EQ(Format("%2$s, then %1$s", {"one", "two"}), "two, then one");
  EXPECT_EQ(Format("100%% of %s", {"it"}), "100% of it");
  EXPECT_EQ(Format("%s and %s", {"only"}), "only and ");
}

TEST_F(Translations, TheShownTextIsTheCataloguesWithItsFiguresPutBack) {
  struct Case {
    const char* language;
    const char* english;
    const char* shown;
  };
  const Case cases[] = {
      {"de", "Play", "Spielen"},
      {"de", "Hint for 20 coins", "Tipp für 20 Münzen"},
      {"de", "3 Stars Required To Play This Level", "Für dieses Level brauchst du 3 Sterne"},
      {"de", "Next in 5h 12m", "Nächste in 5 h 12 min"},
      {"fr", "Sit On Sofa", "Assieds-toi sur le canapé"},
      {"es", "Watch Video +50", "Ver vídeo +50"},
      {"pt_BR", "Level Complete", "Fase concluída"},
      {"ru", "Settings", "Настройки"},
      {"ru", "No web browser could be opened. The privacy policy is at https://example.test/privacy",
       "Не удалось открыть браузер. Политика конфиденциальности находится по адресу https://example.test/privacy"},
      {"ru", "00:42", "00:42"},  // figures alone are no words
      // A lone figure picks the plural form: Russian has three, chosen by the last digits.
      {"ru", "Hint for 1 coins", "Подсказка за 1 монету"},
      {"ru", "Hint for 21 coins", "Подсказка за 21 монету"},
      {"ru", "Hint for 3 coins", "Подсказка за 3 монеты"},
      {"ru", "Hint for 12 coins", "Подсказка за 12 монет"},
      {"ru", "Hint for 20 coins", "Подсказка за 20 монет"},
      {"ru", "Hint for 104 coins", "Подсказка за 104 монеты"},
      {"de", "Hint for 1 coins", "Tipp für 1 Münze"},
      {"fr", "Hint for 0 coins", "Indice pour 0 pièce"},  // French counts none as one
      {"pt_BR", "Hint for 2 coins", "Dica por 2 moedas"},
      {"de", "A text no catalogue has", "A text no catalogue has"},
  };
  for (const Case& c : cases) {
    SetLanguage(c.language);
    EXPECT_EQ(CurrentLanguage(), c.language);
    EXPECT_EQ(TranslateShown(c.english), c.shown) << c.language << ": " << c.english;
  }
  SetLanguage("en");
  EXPECT_EQ(CurrentLanguage(), "") << "English is the texts themselves";
  EXPECT_EQ(TranslateShown("Play"), "Play");
  SetLanguage("xx");
  EXPECT_EQ(TranslateShown("Play"), "Play") << "a language not shipped shows English";
}

}  // namespace
}  // namespace engine
