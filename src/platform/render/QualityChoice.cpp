/*
 * Starts from the device's default, lets a kept preset or, before it, an asked one override that,
 * and stores the outcome.
 */
#include "platform/render/QualityChoice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace engine {

bool IsSoftwareRenderer(std::string_view deviceName) {
  std::string name(deviceName);
  // Driver names vary in case, so they are matched in lower case; the unsigned char parameter
  // keeps tolower defined for bytes above 127.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

Quality QualityForDevice(std::string_view deviceName) {
  // Measured by the render benchmark: llvmpipe on two cores holds 60 frames a second at Low.
  return IsSoftwareRenderer(deviceName) ? Quality::Low : Quality::High;
}

Quality ChooseQuality(KeyValueStore& store, std::optional<Quality> asked, std::string_view deviceName) {
  Quality quality = QualityForDevice(deviceName);
  if (asked) quality = *asked;
  else if (const auto kept = ParseQuality(store.GetString(kQualitySettingKey))) quality = *kept;
  // Writes only on a difference. A kept word ParseQuality rejects is replaced here by the preset
  // chosen.
  if (store.GetString(kQualitySettingKey) != QualityName(quality))
    store.SetString(kQualitySettingKey, QualityName(quality));
  return quality;
}

}  // namespace engine
