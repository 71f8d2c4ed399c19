#pragma once
// The game's words in the player's language, through GNU gettext: the catalogues
// (<data folder>/locale/<code>/LC_MESSAGES/hideaway.mo) translate the English texts, which stay
// the source and the keys. The current language of English is "" (no catalogue); a text with no
// translation shows in English. The language is process-wide, as gettext's is.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct Language {
  const char* code;  // gettext's: "de", "pt_BR"
  const char* name;  // in itself: "Deutsch"
};

// The languages the game speaks, English ("en", the texts themselves) first.
std::span<const Language> ShippedLanguages();

// The shipped language a locale name asks for ("de_DE.UTF-8" -> "de", "pt" -> "pt_BR"), or ""
// for English and for languages not shipped.
std::string ShippedLanguageFor(std::string_view locale);

// The language the environment asks for: the first shipped one in LANGUAGE's list, else LC_ALL,
// LC_MESSAGES or LANG, as gettext reads them. `variable` reads one (getenv in a game).
std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& variable);

// LanguageFromEnvironment of the process's environment as it was before the game set a language
// of its own (SetLanguage sets LANGUAGE for gettext).
const std::string& SystemLanguage();

// Points gettext at the catalogues in `localeFolder`, in UTF-8, whatever the locale's own
// character set. Only the messages' locale changes: numbers keep reading and printing as in C.
void StartTranslations(const std::filesystem::path& localeFolder);
// "" or "en" for English; a code not shipped shows English too.
void SetLanguage(const std::string& code);
const std::string& CurrentLanguage();

// Marks a text for the catalogues where it is written; the text stays English until shown.
// NOLINTNEXTLINE(readability-identifier-naming): gettext's own name, the one xgettext looks for
constexpr const char* N_(const char* english) { return english; }
// Marks a text whose figure counts something ("Hint for 20 coins"): its entry in the catalogues has
// the language's plural forms, the one shown chosen by the figure.
constexpr const char* Counted(const char* english) { return english; }

// `english` in the current language (itself when untranslated or empty).
std::string Translate(const std::string& english);
// `english`, a text holding a count, in the current language's plural form for `count` (the
// catalogue's entry is a plural one whose English forms are both `english`).
std::string TranslateCounted(const std::string& english, unsigned long count);
// A text as the screen shows it: its translation; else, when it holds figures or a web address
// ("Hint for 20 coins"), the translation of its pattern ("Hint for %s coins") with them put back,
// in the plural form a lone figure asks for; else itself. What the game keeps (and scripts and the
// trace read) stays English.
const std::string& TranslateShown(const std::string& text);
// The pattern with each "%s" (or "%2$s" by position) replaced by the arguments in order; "%%" is
// a percent sign.
std::string Format(const std::string& pattern, std::initializer_list<std::string> arguments);

}  // namespace engine
