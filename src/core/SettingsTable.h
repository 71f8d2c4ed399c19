#pragma once
// Every stored setting a player can choose, as one table: `--set KEY=VALUE` checks a value against
// it, and --help and the man page list it. A new setting is one more row in SettingsTable.cpp.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/PlayerSettings.h"

namespace engine {
class KeyValueStore;
}

namespace settings {

// Where analytics events go, when analytics are on; an address the player set up once.
inline constexpr const char* kAnalyticsUrlKey = "settings.analyticsUrl";

// An http:// or https:// address (either case); the rest of it is checked where it is used.
bool IsWebAddress(const std::string& text);

// A value as the store keeps it: a whole number or a text.
using SettingValue = std::variant<int, std::string>;

struct SettingRow {
  std::string key;
  std::string accepts;  // what it takes, in words: "0 to 100", "low, medium or high"
  // The value to store for one written as text, or nothing when the setting does not take it.
  std::function<std::optional<SettingValue>(const std::string& text)> parse;
};

// A whole number within the setting's range.
SettingRow IntRow(const IntSetting& setting);
// A text the check accepts, stored as written.
SettingRow TextRow(std::string key, std::string accepts, std::function<bool(const std::string&)> valid);

const std::vector<SettingRow>& Table();
const SettingRow* Find(std::string_view key);

// Stores the value under the key, as the settings panel would.
void Store(engine::KeyValueStore& store, const std::string& key, const SettingValue& value);

}  // namespace settings
