#pragma once
// What the command line asks of a run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/Quality.h"

struct RunOptions {
  bool headless = false;
  bool audio = false;  // --audio: sound through the audio device even when headless
  bool help = false;
  bool version = false;  // --version: print it and leave
  std::filesystem::path dataDir;
  std::optional<std::uint64_t> seed;
  std::optional<double> quitAfterSeconds;
  std::string traceTarget;  // empty: no trace; "-": standard output
  std::string scriptFile;
  std::string configUrl;     // empty: the bundled ad configuration
  std::string analyticsUrl;  // --analytics-url: where analytics events go; empty: the setting, else nowhere
  std::optional<std::vector<int>> autoplayLevels;  // --autoplay: these levels, in this order
  std::string screenshotFile;                      // --screenshot: a PNG of the window
  std::optional<double> screenshotAtSeconds;       // when to take it; at the exit without one
  std::string frameTimesFile;                      // --frame-times: every frame's duration
  std::optional<engine::Quality> quality;          // --quality: the preset, kept in the store
  bool realtime = false;                           // --realtime: driven runs keep their fixed frames to the wall clock
  std::optional<std::pair<int, int>> windowSize;   // --window-size WxH: the window's first size
};

// A command line or script that cannot be run; the message names what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws UsageError.
RunOptions ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
std::string VersionText();  // "hideaway 1.0.0"
// $XDG_DATA_HOME/hideaway, or ~/.local/share/hideaway.
std::filesystem::path DefaultDataDir();
