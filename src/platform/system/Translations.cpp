#include "platform/system/Translations.h"

#include <libintl.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr const char* kDomain = "hideaway";

constexpr std::array<Language, 6> kLanguages = {{{"en", "English"},
                                                 {"de", "Deutsch"},
                                                 {"fr",
                                                  "Fran\xc3\xa7"
                                                  "ais"},
                                                 {"es", "Espa\xc3\xb1ol"},
                                                 {"pt_BR", "Portugu\xc3\xaas (Brasil)"},
                                                 {"ru", "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9"}}};

std::string& Current() {
  static std::string language;
  return language;
}

// Shown texts already looked up in the current language; the screen asks for the same few every
// frame. Only the main thread draws and changes the language.
std::unordered_map<std::string, std::string>& Shown() {
  static std::unordered_map<std::string, std::string> shown;
  return shown;
}

constexpr std::size_t kShownRemembered = 4096;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text with its figures and web addresses taken out as "%s", and what was taken.
std::string Pattern(const std::string& text, std::vector<std::string>& arguments) {
  std::string pattern;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    if (text.compare(i, 7, "http://") == 0 || text.compare(i, 8, "https://") == 0) {
      end = text.find_first_of(" \n", i);
      if (end == std::string::npos) end = text.size();
    } else {
      while (end < text.size() && IsDigit(text[end])) ++end;
    }
    if (end == i) {
      pattern += text[i] == '%' ? "%%" : std::string(1, text[i]);
      ++i;
      continue;
    }
    arguments.push_back(text.substr(i, end - i));
    pattern += "%s";
    i = end;
  }
  return pattern;
}

// A figure as the count gettext chooses a plural form by; a web address counts as many.
unsigned long CountOf(const std::string& figure) {
  if (figure.empty() || !IsDigit(figure.front())) return 2;
  // Only the last digits matter to any language's rule; a long figure must not overflow.
  const std::string last = figure.size() > 6 ? figure.substr(figure.size() - 6) : figure;
  return std::stoul(last) + (figure.size() > 6 ? 1000000UL : 0);
}

}  // namespace

std::span<const Language> ShippedLanguages() { return kLanguages; }

std::string ShippedLanguageFor(std::string_view locale) {
  // "ll_CC.charset@modifier": the language and the country are what count.
  const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
  const std::string_view language = name.substr(0, name.find('_'));
  if (language.empty() || language == "C" || language == "POSIX" || language == "en") return {};
  // Portuguese speakers anywhere read the Brazilian catalogue rather than English.
  if (language == "pt") return "pt_BR";
  for (const Language& shipped : kLanguages)
    if (shipped.code == language) return shipped.code;
  return {};
}

std::string LanguageFromEnvironment(const std::function<const char*(const char*)>& variable) {
  // As gettext does: LANGUAGE's list counts only when a locale is set at all.
  const auto value = [&](const char* name) -> std::string_view {
    const char* v = variable(name);
    return v ? v : "";
  };
  std::string_view locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string_view list = value("LANGUAGE");
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (entry.starts_with("en")) return {};  // English asked for before any shipped language
    if (std::string shipped = ShippedLanguageFor(entry); !shipped.empty()) return shipped;
    list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
  }
  return ShippedLanguageFor(locale);
}

const std::string& SystemLanguage() {
  static const std::string language = LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
  return language;
}

void StartTranslations(const std::filesystem::path& localeFolder) {
  SystemLanguage();  // read before a language of the game's own is set
  // gettext ignores LANGUAGE under the "C" locale; C.UTF-8 is there on every glibc system.
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) std::setlocale(LC_MESSAGES, "C.utf8");
  bindtextdomain(kDomain, localeFolder.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
}

void SetLanguage(const std::string& code) {
  SystemLanguage();
  bool shipped = false;
  for (const Language& language : kLanguages) shipped = shipped || language.code == code;
  Current() = shipped && code != "en" ? code : "";  // English is the texts themselves
  // The process's own choice of catalogue; gettext reads it on each look-up once its cache is told
  // (by textdomain) that something changed.
  setenv("LANGUAGE", Current().empty() ? "en" : Current().c_str(), 1);
  textdomain(textdomain(nullptr));
  Shown().clear();
}

const std::string& CurrentLanguage() { return Current(); }

std::string Translate(const std::string& english) {
  if (english.empty() || Current().empty()) return english;
  return dgettext(kDomain, english.c_str());
}

std::string TranslateCounted(const std::string& english, unsigned long count) {
  if (english.empty() || Current().empty()) return english;
  // The English text is both forms: the catalogue's entry holds the language's own forms.
  return dngettext(kDomain, english.c_str(), english.c_str(), count);
}

const std::string& TranslateShown(const std::string& text) {
  if (Current().empty()) return text;
  auto& shown = Shown();
  if (const auto it = shown.find(text); it != shown.end()) return it->second;
  // A clock or a distance shows a new text every second: the remembered ones are let go now and then.
  if (shown.size() > kShownRemembered) shown.clear();
  std::string result = Translate(text);
  if (result == text) {
    std::vector<std::string> arguments;
    const std::string pattern = Pattern(text, arguments);
    if (!arguments.empty()) {
      // One figure may count something ("Hint for 20 coins"): its number picks the plural form.
      const std::string translated =
          arguments.size() == 1 ? TranslateCounted(pattern, CountOf(arguments.front())) : Translate(pattern);
      if (translated != pattern) {
        result = translated;
        // Format takes a list; up to four figures a text is all the game shows.
        arguments.resize(4);
        result = Format(translated, {arguments[0], arguments[1], arguments[2], arguments[3]});
      }
    }
  }
  return shown.emplace(text, std::move(result)).first->second;
}

std::string Format(const std::string& pattern, std::initializer_list<std::string> arguments) {
  const std::vector<std::string> args(arguments);
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 >= pattern.size()) {
      out += pattern[i];
      continue;
    }
    const char c = pattern[i + 1];
    if (c == '%') {
      out += '%';
      ++i;
    } else if (c == 's') {
      if (next < args.size()) out += args[next];
      ++next;
      ++i;
    } else if (c >= '1' && c <= '9' && i + 3 < pattern.size() + 1 && pattern.compare(i + 2, 2, "$s") == 0) {
      const auto index = static_cast<std::size_t>(c - '1');
      if (index < args.size()) out += args[index];
      i += 3;
    } else {
      out += '%';
    }
  }
  return out;
}

}  // namespace engine
