/*
 * Builds the list of settings on first use and answers lookups by key from it. Each row carries
 * its own parser, so a caller finds the row, hands it the text and passes the parsed value to
 * Store, which picks the integer or string form from the type the value holds. Number rows take
 * their key and range from the IntSetting constants, text rows wrap a yes-or-no check, and two
 * binding rows for each action are appended at the end.
 */
#include "core/SettingsTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "core/AnalyticsConsent.h"
#include "core/BindingSettings.h"
#include "platform/input/KeyNames.h"
#include "platform/render/Quality.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/Translations.h"

namespace settings {

namespace {

bool IsWebAddressOrEmpty(const std::string& text) { return text.empty() || IsWebAddress(text); }

// Codes must match exactly, letter case included. Empty text passes because it stands for the
// system's language.
bool IsShippedLanguageOrEmpty(const std::string& text) {
  if (text.empty()) return true;
  for (const engine::Language& language : engine::ShippedLanguages())
    if (text == language.code) return true;
  return false;
}

std::string LanguageCodes() {
  std::string codes;
  // Every code brings its own comma, so "en" and "de" would read "en, de, or nothing for the
  // system's".
  for (const engine::Language& language : engine::ShippedLanguages()) codes += std::string(language.code) + ", ";
  return codes + engine::N_("or nothing for the system's");
}

// settings.bind.<action> and settings.bind.<action>.gamepad, for every action.
void AddBindingRows(std::vector<SettingRow>& rows) {
  // An empty canonical name means the text is no control for that slot. The canonical form serves
  // the check alone: the row keeps the text as it was written.
  for (engine::Action action : engine::kActions) {
    rows.push_back(TextRow(BindingKey(action, engine::BindingSlot::Keyboard),
                           "a key by its place (F, Escape, Left Shift) or a mouse button (Mouse Right)",
                           [](const std::string& text) {
                             return !engine::CanonicalControl(text, engine::BindingSlot::Keyboard).empty();
                           }));
    rows.push_back(TextRow(
        BindingKey(action, engine::BindingSlot::Gamepad), "a gamepad button (a, y, start, dpup)",
        [](const std::string& text) { return !engine::CanonicalControl(text, engine::BindingSlot::Gamepad).empty(); }));
  }
}

std::vector<SettingRow> MakeTable() {
  std::vector<SettingRow> rows{
      IntRow(kMasterVolume),
      IntRow(kMusicVolume),
      IntRow(kEffectsVolume),
      IntRow(kAmbienceVolume),
      IntRow(kCaptions),
      IntRow(kHeadphones),
      IntRow(kMouseSensitivity),
      IntRow(kInvertY),
      IntRow(kFieldOfView),
      IntRow(kFullscreen),
      IntRow(kAnalytics),
      IntRow(kReducedMotion),
      IntRow(kPersonalisedAds),
      IntRow(kHighContrast),
      TextRow(engine::kQualitySettingKey, "low, medium or high",
              [](const std::string& text) { return engine::ParseQuality(text).has_value(); }),
      TextRow(kAnalyticsUrlKey, "an http:// or https:// address, or nothing", IsWebAddressOrEmpty),
      IntRow(kBrightness),
      IntRow(kUiScale),
      TextRow(kLanguageKey, LanguageCodes(), IsShippedLanguageOrEmpty),
  };
  AddBindingRows(rows);
  return rows;
}

}  // namespace

bool IsWebAddress(const std::string& text) {
  const std::size_t colon = text.find("://");
  if (colon == std::string::npos) return false;
  std::string scheme = text.substr(0, colon);
  // The parameter is unsigned because std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

SettingRow IntRow(const IntSetting& setting) {
  // The parser captures the setting by value, so the row does not depend on how long the caller's
  // object lives.
  return {setting.key, engine::Format("%s to %s", {std::to_string(setting.min), std::to_string(setting.max)}),
          [setting](const std::string& text) -> std::optional<SettingValue> {
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end test is what turns
            // away "12abc". A number too large for int comes back as an error.
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
            if (value < setting.min || value > setting.max) return std::nullopt;
            return value;
          }};
}

SettingRow TextRow(std::string key, std::string accepts, std::function<bool(const std::string&)> valid) {
  return {std::move(key), std::move(accepts),
          [valid = std::move(valid)](const std::string& text) -> std::optional<SettingValue> {
            if (!valid(text)) return std::nullopt;
            return text;
          }};
}

const std::vector<SettingRow>& Table() {
  // Built once and never changed afterwards, which keeps the pointers handed out by Find valid.
  static const std::vector<SettingRow> table = MakeTable();
  return table;
}

const SettingRow* Find(std::string_view key) {
  const auto& table = Table();
  // A linear scan for the exact key; an unknown key gives null, so callers must test the result.
  const auto row = std::find_if(table.begin(), table.end(), [key](const SettingRow& r) { return r.key == key; });
  return row == table.end() ? nullptr : &*row;
}

void Store(engine::KeyValueStore& store, const std::string& key, const SettingValue& value) {
  if (const int* number = std::get_if<int>(&value)) {
    store.SetInt(key, *number);
  } else {
    store.SetString(key, std::get<std::string>(value));
  }
}

}  // namespace settings
