/*
 * Turns a run's arguments into a RunOptions, throwing UsageError at the first argument that does
 * not hold up. ParseCommandLine walks the list once, and the helpers before it each convert one
 * value, refusing text left over after it. Rules that join two options wait until the walk is
 * over, so the order of the arguments does not matter to them. The default folders are filled in
 * last, when no data folder was given. An option given twice keeps its last value, except --set,
 * which collects each one in order.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameData.h"
#include "core/SettingsTable.h"
#include "platform/system/XdgFolders.h"

namespace {

// The longest name of one file or folder the system takes (NAME_MAX on Linux).
constexpr std::size_t kLongestName = 255;

// strtod stops at the first character it cannot use, so the whole text counts as a number only if
// `end` reached the terminator: "2.5" passes, "5s" stops at the 's' and is refused.
double ParseSeconds(const std::string& option, const std::string& value) {
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  // Empty text needs its own test, because strtod then leaves `end` on the terminator and returns
  // 0, which would pass. The isfinite test refuses "inf", "nan" and overflow such as "1e999".
  if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0)
    throw UsageError(option + ": '" + value + "' is not a number of seconds");
  return seconds;
}

std::uint64_t ParseSeed(const std::string& value) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
  // For an unsigned type from_chars takes neither a sign nor leading blanks, so "-1" and "+1" fail
  // here, as does a number past 64 bits. "12x" converts to 12 but leaves `end` on the 'x'.
  if (value.empty() || error != std::errc() || end != value.data() + value.size())
    throw UsageError("--seed: '" + value + "' is not a whole non-negative number");
  return seed;
}

// "0,1,2": level numbers of the game's levels.
std::vector<int> ParseLevels(const std::string& value) {
  std::vector<int> levels;
  std::size_t start = 0;
  // The `<=` gives one more round when `start` equals the size, so empty text or a trailing comma
  // ("0,1,") yields an empty item and is refused. With "0,1" the last item moves `start` to 4,
  // past the size of 3, and the loop ends.
  while (start <= value.size()) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string item = value.substr(start, comma - start);
    int level = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), level);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || level < 0 ||
        level >= GameData::kLevelCount)
      throw UsageError("--autoplay: '" + value + "' is not a list of levels from 0 to " +
                       std::to_string(GameData::kLevelCount - 1) + " (like 0,1,2)");
    // Order and duplicates are kept: "2,0,2" gives 2, 0, 2.
    levels.push_back(level);
    start = comma + 1;
  }
  return levels;
}

// "KEY=VALUE" for --set, checked against the setting's row.
std::pair<std::string, settings::SettingValue> ParseSetting(const std::string& text) {
  // Only the first '=' splits, so a value may hold more of them: "a=b=c" is key "a" with value
  // "b=c".
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) throw UsageError("--set: needs KEY=VALUE, not '" + text + "'");
  const std::string key = text.substr(0, equals);
  const std::string written = text.substr(equals + 1);
  const settings::SettingRow* row = settings::Find(key);
  if (!row) throw UsageError("--set: '" + key + "' is not a setting (see --help)");
  std::optional<settings::SettingValue> value = row->parse(written);
  // A refused address is not echoed: it may hold a password.
  const std::string shown = key == settings::kAnalyticsUrlKey ? key : text;
  if (!value) throw UsageError("--set " + shown + ": " + key + " takes " + row->accepts);
  return {key, std::move(*value)};
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  // An empty path means there is no user folder to use; the fallback then depends on the directory
  // the game was started from.
  const std::filesystem::path folder = engine::UserDataFolder("hideaway");
  return folder.empty() ? std::filesystem::current_path() / "hideaway-data" : folder;
}

std::filesystem::path DefaultCacheDir() {
  const std::filesystem::path folder = engine::UserCacheFolder("hideaway");
  return folder.empty() ? DefaultDataDir() / "cache" : folder;
}

RunOptions ParseCommandLine(const std::vector<std::string>& args) {
  RunOptions options;
  // The loop goes by index because value() and --autoplay move `i` past the argument they consume.
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--name=value" is "--name value"; a short option or a lone word is taken whole.
    const std::size_t equals = args[i].starts_with("--") ? args[i].find('=') : std::string::npos;
    // Without an '=' the count is npos and the whole argument is kept. "--seed=5" gives "--seed"
    // here and "5" as the inline value.
    const std::string arg = args[i].substr(0, equals);
    std::optional<std::string> inlineValue;
    // "--trace=" still has an inline value, an empty one, so it does not take the next argument;
    // the options that cannot be empty refuse it themselves.
    if (equals != std::string::npos) inlineValue = args[i].substr(equals + 1);
    auto value = [&]() -> const std::string& {
      if (inlineValue) return *inlineValue;
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      // The next argument is taken whatever it looks like, which lets "--trace -" name standard
      // output. It also means "--trace --headless" takes "--headless" as the file name.
      return args[++i];
    };
    // A switch takes no value; "--headless=1" is refused rather than read as something it is not.
    auto noValue = [&] {
      if (inlineValue) throw UsageError(arg + " takes no value, not '" + *inlineValue + "'");
    };
    if (arg == "--headless") {
      noValue();
      options.headless = true;
    } else if (arg == "--audio") {
      noValue();
      options.audio = true;
    } else if (arg == "--help" || arg == "-h") {
      noValue();
      // The walk goes on after this, so a bad argument later in the list still throws.
      options.help = true;
    } else if (arg == "--version" || arg == "-V") {
      noValue();
      options.version = true;
    } else if (arg == "--set") {
      options.settings.push_back(ParseSetting(value()));
    } else if (arg == "--data-dir") {
      const std::string& dir = value();
      if (dir.empty()) throw UsageError("--data-dir: the folder name is empty");
      options.dataDir = dir;
    } else if (arg == "--seed") {
      options.seed = ParseSeed(value());
    } else if (arg == "--quit-after") {
      options.quitAfterSeconds = ParseSeconds(arg, value());
    } else if (arg == "--trace") {
      options.traceTarget = value();
      if (options.traceTarget.empty()) throw UsageError("--trace: the file name is empty");
    } else if (arg == "--config-url") {
      options.configUrl = value();
      if (options.configUrl.empty()) throw UsageError("--config-url: the address is empty");
    } else if (arg == "--ad-tag") {
      options.adTag = value();
      if (options.adTag.empty()) throw UsageError("--ad-tag: the address is empty");
    } else if (arg == "--analytics-url") {
      options.analyticsUrl = value();
      // The address is not echoed: it may hold a password.
      if (!settings::IsWebAddress(options.analyticsUrl))
        throw UsageError("--analytics-url: the address must start with http:// or https://");
    } else if (arg == "--script") {
      options.scriptFile = value();
      if (options.scriptFile.empty()) throw UsageError("--script: the file name is empty");
    } else if (arg == "--autoplay") {
      // The list is optional: without one, every level. A list never starts with '-', an option does.
      if (inlineValue) {
        // "--autoplay=" hands over empty text, which ParseLevels refuses; it does not mean every
        // level.
        options.autoplayLevels = ParseLevels(*inlineValue);
      } else if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
        options.autoplayLevels = ParseLevels(args[++i]);
      } else {
        options.autoplayLevels = std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
      }
    } else if (arg == "--screenshot") {
      options.screenshotFile = value();
      if (options.screenshotFile.empty()) throw UsageError("--screenshot: the file name is empty");
    } else if (arg == "--screenshot-at") {
      options.screenshotAtSeconds = ParseSeconds(arg, value());
    } else if (arg == "--window-size") {
      const std::string& size = value();
      int w = 0, h = 0;
      char x = 0, extra = 0;
      // The fourth conversion exists only to catch trailing text: "1280x720" fills three and
      // passes, "1280x720p" fills four and is refused. %c accepts any character, so the 'x' is
      // compared separately.
      if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < kMinimumWindowWidth ||
          h < kMinimumWindowHeight || w > 7680 || h > 4320)
        throw UsageError("--window-size: needs WIDTHxHEIGHT between " + std::to_string(kMinimumWindowWidth) + "x" +
                         std::to_string(kMinimumWindowHeight) + " and 7680x4320, not '" + size + "'");
      options.windowSize = std::pair{w, h};
    } else if (arg == "--realtime") {
      noValue();
      options.realtime = true;
    } else if (arg == "--quality") {
      const std::string& name = value();
      options.quality = engine::ParseQuality(name);
      if (!options.quality) throw UsageError("--quality: '" + name + "' is not low, medium or high");
    } else if (arg == "--frame-times") {
      options.frameTimesFile = value();
      if (options.frameTimesFile.empty()) throw UsageError("--frame-times: the file name is empty");
    } else {
      throw UsageError("unknown option '" + arg + "' (see --help)");
    }
  }
  if (options.headless && !options.screenshotFile.empty())
    throw UsageError("--screenshot needs a window, and --headless has none");
  if (options.screenshotAtSeconds && options.screenshotFile.empty())
    throw UsageError("--screenshot-at needs --screenshot FILE");
  if (options.autoplayLevels && !options.scriptFile.empty())
    throw UsageError("--autoplay and --script both drive the game; give one of them");
  // A folder of its own keeps its cache with it; the player's usual one has the desktop's.
  if (options.dataDir.empty()) {
    // An empty --data-dir was refused above, so an empty path here means the option was not given.
    // With the option given, `cacheDir` stays empty.
    options.dataDir = DefaultDataDir();
    options.cacheDir = DefaultCacheDir();
  }
  // Said here, of the folder, rather than later by whichever file in it the game opens first.
  for (const auto& part : options.dataDir)
    if (part.native().size() > kLongestName)
      throw UsageError("--data-dir: '" + part.string().substr(0, 40) + "...' is longer than " +
                       std::to_string(kLongestName) + " bytes, more than a folder's name can be");
  return options;
}
