/*
 * Turns the command-line arguments into a RunOptions, and supplies the default data folder, the
 * help text and the version text. ParseCommandLine walks the arguments once from left to right and
 * hands values to the small parsers above it, which throw UsageError or report a failure that it
 * throws for. Rules that involve two options are checked after the loop, so they hold whichever
 * option comes first. An option given twice keeps its last value.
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

namespace {

double ParseSeconds(const std::string& option, const std::string& value) {
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  // strtod stops at the first character it cannot use, so "5s" leaves end on the 's' and is
  // refused. An empty value leaves end on the terminator and needs its own test. strtod also
  // accepts "inf" and "nan", which isfinite turns away.
  if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0)
    throw UsageError(option + ": '" + value + "' is not a number of seconds");
  return seconds;
}

std::uint64_t ParseSeed(const std::string& value) {
  std::uint64_t seed = 0;
  // For an unsigned type from_chars takes no sign, so "-1" fails; a number too large for 64 bits
  // sets error, and "12x" leaves end short of the value's end.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
  if (value.empty() || error != std::errc() || end != value.data() + value.size())
    throw UsageError("--seed: '" + value + "' is not a whole non-negative number");
  return seed;
}

// "0,1,2": level numbers of the game's levels.
std::vector<int> ParseLevels(const std::string& value) {
  std::vector<int> levels;
  std::size_t start = 0;
  // The <= gives the empty item after a trailing comma its turn: for "0,1," start reaches 4, the
  // size, and the item "" is refused. An empty value is refused the same way.
  while (start <= value.size()) {
    // Without a further comma find returns npos, which min turns into the size. For "0,1" the last
    // item ends at 3, start becomes 4 and the loop stops.
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string item = value.substr(start, comma - start);
    int level = -1;
    const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), level);
    if (item.empty() || error != std::errc() || end != item.data() + item.size() || level < 0 ||
        level >= GameData::kLevelCount)
      throw UsageError("--autoplay: '" + value + "' is not a list of levels from 0 to " +
                       std::to_string(GameData::kLevelCount - 1) + " (like 0,1,2)");
    // Order and repeats are kept: "2,0,2" gives three entries.
    levels.push_back(level);
    start = comma + 1;
  }
  return levels;
}

// The analytics service is only ever reached over the web; the address is checked in full later.
bool IsWebAddress(const std::string& url) {
  std::string scheme = url.substr(0, url.find("://"));
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char may hold.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  // Without "://" the substr above returns the whole text, so a bare "http" would pass the scheme
  // comparison; the npos test refuses it.
  return url.find("://") != std::string::npos && (scheme == "http" || scheme == "https");
}

}  // namespace

// A variable that is set but empty counts as unset, so the choice falls through to the next
// folder.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "hideaway";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hideaway";
  return std::filesystem::current_path() / "hideaway-data";
}

RunOptions ParseCommandLine(const std::vector<std::string>& args) {
  RunOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the argument after the option and moves i past it, so a branch calls it only once. The
    // next argument is taken even when it starts with '-', which "--trace -" needs.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--audio") {
      options.audio = true;
    } else if (arg == "--help" || arg == "-h") {
      // Only noted here: parsing goes on, so an unknown option after --help still throws.
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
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
    } else if (arg == "--analytics-url") {
      options.analyticsUrl = value();
      // The address is not echoed: it may hold a password.
      if (!IsWebAddress(options.analyticsUrl))
        throw UsageError("--analytics-url: the address must start with http:// or https://");
    } else if (arg == "--script") {
      options.scriptFile = value();
      if (options.scriptFile.empty()) throw UsageError("--script: the file name is empty");
    } else if (arg == "--autoplay") {
      // The list is optional: without one, every level. A list never starts with '-', an option does.
      if (i + 1 < args.size() && !args[i + 1].starts_with("-")) {
        options.autoplayLevels = ParseLevels(args[++i]);
      } else {
        // The numbers are written out, so a change to GameData::kLevelCount has to be repeated
        // here.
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
      // extra catches trailing text: "1280x720" fills three fields and passes, "1280x720p" fills
      // four and "1280" only one, so both are refused.
      char x = 0, extra = 0;
      if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || x != 'x' || w < 320 || h < 240 ||
          w > 7680 || h > 4320)
        throw UsageError("--window-size: needs WIDTHxHEIGHT between 320x240 and 7680x4320, not '" + size + "'");
      options.windowSize = std::pair{w, h};
    } else if (arg == "--realtime") {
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
  // Covers the --screenshot option only; GameApp checks a script's own screenshot commands once it
  // has read the script.
  if (options.headless && !options.screenshotFile.empty())
    throw UsageError("--screenshot needs a window, and --headless has none");
  if (options.screenshotAtSeconds && options.screenshotFile.empty())
    throw UsageError("--screenshot-at needs --screenshot FILE");
  if (options.autoplayLevels && !options.scriptFile.empty())
    throw UsageError("--autoplay and --script both drive the game; give one of them");
  // An empty folder name was refused above, so an empty path here means --data-dir was not given.
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  return options;
}

// The text is kept by hand, apart from the parser, so a new option needs a branch above and a line
// here.
std::string UsageText() {
  return "Usage: hideaway [options]\n"
         "  --headless          run without a window or audio device, in fixed 1/60 s frames\n"
         "  --audio             play sound through the audio device, headless too\n"
         "  --data-dir DIR      keep the progress in DIR (default: $XDG_DATA_HOME/hideaway)\n"
         "  --seed N            fix the random draws\n"
         "  --window-size WxH   open the window at this size (default 1280x720)\n"
         "  --quit-after S      leave through the normal exit after S seconds of frames\n"
         "  --trace FILE        write game events as JSON lines to FILE ('-' for standard output)\n"
         "  --script FILE       play the scenario script in FILE\n"
         "  --config-url URL    read the ad configuration from URL (http, https or file)\n"
         "  --analytics-url URL send analytics events to the service at URL (http or https; by default\n"
         "                      nothing is sent and they are only written to the data folder)\n"
         "  --autoplay [LEVELS] play levels (like 0,1,2; all by default) by their walkthroughs\n"
         "  --screenshot FILE   save the window as a PNG at the exit (or at --screenshot-at S seconds)\n"
         "  --quality PRESET    draw at low, medium or high quality (kept for later runs)\n"
         "  --frame-times FILE  write how long each frame took, in milliseconds, one a line\n"
         "  --realtime          play a script, autoplay or --quit-after run at one 1/60 s frame\n"
         "                      per 1/60 s of real time (for recording it), not as fast as possible\n"
         "  --version           print the version\n"
         "  --help              show this text\n";
}

std::string VersionText() { return std::string("hideaway ") + HIDEAWAY_VERSION + "\n"; }
