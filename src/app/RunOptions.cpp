#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

double ParseSeconds(const std::string& option, const std::string& value) {
  char* end = nullptr;
  const double seconds = std::strtod(value.c_str(), &end);
  if (value.empty() || *end != '\0' || !std::isfinite(seconds) || seconds < 0)
    throw UsageError(option + ": '" + value + "' is not a number of seconds");
  return seconds;
}

std::uint64_t ParseSeed(const std::string& value) {
  std::uint64_t seed = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
  if (value.empty() || error != std::errc() || end != value.data() + value.size())
    throw UsageError("--seed: '" + value + "' is not a whole non-negative number");
  return seed;
}

}  // namespace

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
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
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
    } else if (arg == "--script") {
      options.scriptFile = value();
      if (options.scriptFile.empty()) throw UsageError("--script: the file name is empty");
    } else {
      throw UsageError("unknown option '" + arg + "' (see --help)");
    }
  }
  if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
  return options;
}

std::string UsageText() {
  return "Usage: hideaway [options]\n"
         "  --headless          run without a window or audio device, in fixed 1/60 s frames\n"
         "  --data-dir DIR      keep the progress in DIR (default: $XDG_DATA_HOME/hideaway)\n"
         "  --seed N            fix the random draws\n"
         "  --quit-after S      leave through the normal exit after S seconds of frames\n"
         "  --trace FILE        write game events as JSON lines to FILE ('-' for standard output)\n"
         "  --script FILE       play the scenario script in FILE\n"
         "  --help              show this text\n";
}
