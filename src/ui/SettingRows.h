#pragma once
// Every row of the settings panel's pages, as data: a new setting on a page is one line in
// SettingRows.cpp (a slider or a switch over an IntSetting, or a choice with its own words and
// press), and both settings panels (the main menu's and the pause panel's) show it.

#include <span>
#include <string>

#include "platform/input/Actions.h"

namespace engine {
class Engine;
}
struct IntSetting;

enum class SettingsPage { Audio, Video, Controls, Accessibility, Language, Privacy };
inline constexpr std::size_t kSettingsPages = 6;
// The page tabs' words, in page order.
const char* PageTitle(SettingsPage page);

struct SettingRow {
  // Calibration: the brightness picture ("adjust until the symbol is barely visible"), two rows tall.
  // Note: a line of words across the row, from `show` (its label only names it).
  enum class Kind { Slider, Switch, Choice, Binding, Action, Calibration, Note };
  SettingsPage page;
  const char* label;
  Kind kind;
  const IntSetting* setting = nullptr;  // slider, switch
  const char* unit = "";                // slider: after the figure ("%")
  // Choice: the words on its button now, note: its line; choice and action: what a press does.
  std::string (*show)(engine::Engine&) = nullptr;
  void (*press)(engine::Engine&) = nullptr;
  engine::Action action = engine::Action::Use;  // binding
};

constexpr SettingRow Slider(SettingsPage page, const char* label, const IntSetting& setting, const char* unit) {
  return {page, label, SettingRow::Kind::Slider, &setting, unit};
}
constexpr SettingRow Switch(SettingsPage page, const char* label, const IntSetting& setting) {
  return {page, label, SettingRow::Kind::Switch, &setting};
}
constexpr SettingRow Choice(SettingsPage page, const char* label, std::string (*show)(engine::Engine&),
                            void (*press)(engine::Engine&)) {
  return {page, label, SettingRow::Kind::Choice, nullptr, "", show, press};
}
constexpr SettingRow ActionButton(SettingsPage page, const char* label, void (*press)(engine::Engine&)) {
  return {page, label, SettingRow::Kind::Action, nullptr, "", nullptr, press};
}
constexpr SettingRow Calibration(SettingsPage page, const char* label) {
  return {page, label, SettingRow::Kind::Calibration};
}
constexpr SettingRow Note(SettingsPage page, const char* name, std::string (*show)(engine::Engine&)) {
  return {page, name, SettingRow::Kind::Note, nullptr, "", show};
}
constexpr SettingRow Binding(const char* label, engine::Action action) {
  return {SettingsPage::Controls, label, SettingRow::Kind::Binding, nullptr, "", nullptr, nullptr, action};
}

// All rows, page by page in the order they show.
std::span<const SettingRow> SettingRows();
