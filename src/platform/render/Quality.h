#pragma once
// The renderer's quality presets: they change how the world is drawn, never what the game does.

#include <optional>
#include <string_view>

namespace engine {

enum class Quality { Low, Medium, High };

// The store key of the player's chosen preset ("low", "medium" or "high"); absent: chosen at start.
inline constexpr const char* kQualitySettingKey = "settings.quality";

inline const char* QualityName(Quality quality) {
  switch (quality) {
    case Quality::Low: return "low";
    case Quality::Medium: return "medium";
    case Quality::High: return "high";
  }
  return "medium";
}

inline std::optional<Quality> ParseQuality(std::string_view name) {
  if (name == "low") return Quality::Low;
  if (name == "medium") return Quality::Medium;
  if (name == "high") return Quality::High;
  return std::nullopt;
}

}  // namespace engine
