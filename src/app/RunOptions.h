#pragma once
// What the command line asks of a run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/SettingsTable.h"
#include "platform/render/Quality.h"

// Below this the menus and the HUD no longer fit; the window cannot be made smaller either.
inline constexpr int kMinimumWindowWidth = 640;
inline constexpr int kMinimumWindowHeight = 360;

struct RunOptions {
  bool headless = false;
  bool audio = false;  // --audio: sound through the audio device even when headless
  bool help = false;
  bool version = false;  // --version: print it and leave
  std::filesystem::path dataDir;
  // Baked data kept between runs: $XDG_CACHE_HOME/hideaway for the player's usual data folder;
  // empty: beside the data folder (--data-dir DIR keeps it in DIR/cache).
  std::filesystem::path cacheDir;
  std::optional<std::uint64_t> seed;
  std::optional<double> quitAfterSeconds;
  std::string traceTarget;  // empty: no trace; "-": standard output
  std::string scriptFile;
  std::string configUrl;     // empty: the bundled ad configuration
  std::string adTag;         // empty: the ad tags of config/ad-tags.json
  std::string analyticsUrl;  // --analytics-url: where analytics events go; empty: the setting, else nowhere
  std::optional<std::vector<int>> autoplayLevels;  // --autoplay: these levels, in this order
  std::string screenshotFile;                      // --screenshot: a PNG of the window
  std::optional<double> screenshotAtSeconds;       // when to take it; at the exit without one
  std::string frameTimesFile;                      // --frame-times: every frame's duration
  std::optional<engine::Quality> quality;          // --quality: the preset, kept in the store
  bool realtime = false;                           // --realtime: driven runs keep their fixed frames to the wall clock
  std::optional<std::pair<int, int>> windowSize;   // --window-size WxH: the window's first size
  // --set KEY=VALUE, checked, in the order given: stored before the game starts.
  std::vector<std::pair<std::string, settings::SettingValue>> settings;
};

// A command line or script that cannot be run; the message names what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError.
RunOptions ParseCommandLine(const std::vector<std::string>& args);
// $XDG_DATA_HOME/hideaway, or ~/.local/share/hideaway.
std::filesystem::path DefaultDataDir();
// $XDG_CACHE_HOME/hideaway, or ~/.cache/hideaway.
std::filesystem::path DefaultCacheDir();
