/*
 * Turns the text of a script into a list of commands, one for each line that holds more than
 * blanks and a comment. LoadScript reads the file and passes its text to ParseScript, which also
 * accepts text from elsewhere. Each line is split into a verb and an argument, and the argument is
 * checked before its command is added. The first bad line throws UsageError with the script's name
 * and line number, so a caller never gets half a list. Object paths are only checked for being
 * present.
 */
#include "app/Script.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "app/ControlPress.h"
#include "app/RunOptions.h"
#include "platform/input/Input.h"
#include "platform/system/RegularFile.h"

namespace {

using Kind = ScriptCommand::Kind;

// Bounds that keep frame counts and clock seconds inside the integers they become.
constexpr double kLongestWaitSeconds = 365.0 * 24 * 3600;
// 31536000 s at 60 frames a second is 1892160000 frames, which still fits a signed 32-bit integer
// (2147483647).
constexpr double kLongestWaitFrames = kLongestWaitSeconds * 60;
constexpr double kFarthestClockSeconds = 1e15;
// A script is a few hundred lines; a file far larger is not one.
constexpr std::size_t kLargestScript = std::size_t{16} << 20;

// The verbs that take no argument, each naming its command alone.
constexpr std::array<std::pair<std::string_view, Kind>, 7> kBareVerbs{{{"background", Kind::Background},
                                                                       {"foreground", Kind::Foreground},
                                                                       {"tree", Kind::Tree},
                                                                       {"quit", Kind::Quit},
                                                                       {"kill", Kind::Kill},
                                                                       {"tap", Kind::Tap},
                                                                       {"closead", Kind::CloseAd}}};

std::optional<Kind> BareVerb(std::string_view verb) {
  for (const auto& [name, kind] : kBareVerbs)
    if (verb == name) return kind;
  return std::nullopt;
}

// `out` may be written even when the result is false, so it counts only after true. Empty text is
// refused first, since strtod would read it as 0.
bool ParseNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return *end == '\0' && std::isfinite(out);
}

// The '\r' lets scripts with Windows line ends parse like others. Text of blanks alone returns
// early, because substr from npos would throw.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// `until enemy near PATH METRES` (he is that close to the object, across the floor) or
// `until enemy far METRES` (he is farther than that from the player).
template <typename Fail>
ScriptCommand ParseWaitUntil(const std::string& arg, int lineNo, const Fail& fail) {
  // `arg` still begins with "until", so that is word 0: "until enemy near Hall/Door 2" has five
  // words, the path at 3 and the metres at 4. A path with a blank in it makes six and is refused.
  const std::vector<std::string> w = Words(arg);
  double metres = 0;
  const char* usage = "needs 'until enemy near PATH METRES' or 'until enemy far METRES'";
  if (w.size() == 5 && w[1] == "enemy" && w[2] == "near" && ParseNumber(w[4], metres) && metres > 0)
    return {Kind::EnemyNear, w[3], metres, lineNo};
  if (w.size() == 4 && w[1] == "enemy" && w[2] == "far" && ParseNumber(w[3], metres) && metres > 0)
    return {Kind::EnemyFar, {}, metres, lineNo};
  throw fail(usage);
}

}  // namespace

std::vector<ScriptCommand> LoadScript(const std::string& file) {
  // A folder, a FIFO or a device is a reason, never an empty script nor a wait for a writer; a path
  // the system cannot follow (a link loop, a name too long, a folder that cannot be searched) too.
  std::error_code error;
  // With an error code this does not throw; a path that cannot be examined gives false and goes on
  // to the read below, which supplies the reason.
  if (std::filesystem::is_directory(file, error))
    throw UsageError("--script: '" + file + "' is a folder, not a script");
  std::string why;
  const std::optional<std::string> text = engine::ReadRegularFile(file, kLargestScript, why);
  if (!text) throw UsageError("--script: cannot read '" + file + "': " + why);
  return ParseScript(*text, file);
}

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& name) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string raw;
  // The count rises in the loop header, so lines skipped by `continue` are counted too and the
  // numbers match those in an editor.
  for (int lineNo = 1; std::getline(lines, raw); ++lineNo) {
    // A '#' starts a comment wherever it stands, so no argument can contain one.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    const auto space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string arg = space == std::string::npos ? "" : Trim(line.substr(space));
    // Only builds the exception; each caller has to throw it.
    auto fail = [&](const std::string& why) -> UsageError {
      return UsageError(name + ":" + std::to_string(lineNo) + ": '" + line + "': " + why);
    };
    double number = 0;
    // Tested before the plain wait, which would refuse "until" as not being a number.
    if (verb == "wait" && arg.rfind("until", 0) == 0) {
      commands.push_back(ParseWaitUntil(arg, lineNo, fail));
    } else if (verb == "wait") {
      if (!ParseNumber(arg, number) || number < 0) throw fail("needs a number of seconds");
      if (number > kLongestWaitSeconds) throw fail("waits at most a year (31536000 s)");
      commands.push_back({Kind::Wait, {}, number, lineNo});
    } else if (verb == "frames") {
      // "2.5" differs from its floor and is refused, while "1e3" is accepted as 1000.
      if (!ParseNumber(arg, number) || number < 0 || number != std::floor(number))
        throw fail("needs a whole number of frames");
      if (number > kLongestWaitFrames) throw fail("waits at most a year of frames (1892160000)");
      commands.push_back({Kind::Frames, {}, number, lineNo});
    } else if (verb == "click") {
      if (arg.empty()) throw fail("needs an object path");
      commands.push_back({Kind::Click, arg, 0, lineNo});
    } else if (verb == "key") {
      if (!engine::Input::IsKnownKey(arg)) throw fail("unknown key '" + arg + "'");
      commands.push_back({Kind::Key, arg, 0, lineNo});
    } else if (verb == "press") {
      if (!control_press::IsControlName(arg)) throw fail("unknown key, mouse or gamepad button '" + arg + "'");
      commands.push_back({Kind::Press, arg, 0, lineNo});
    } else if (verb == "clock") {
      // The size test comes first, so there is a sign to look at and at least one character after
      // it to parse.
      if (arg.size() < 2 || (arg[0] != '+' && arg[0] != '=' && arg[0] != '-') || !ParseNumber(arg.substr(1), number))
        throw fail("needs +S, -S or =S");
      if (std::fabs(number) > kFarthestClockSeconds) throw fail("moves the clock at most 1e15 s");
      if (arg[0] == '=') {
        commands.push_back({Kind::ClockSet, {}, number, lineNo});
      } else {
        // The direction is folded into the number: "-3600" is stored as -3600 and "+90" as 90.
        commands.push_back({Kind::ClockShift, {}, arg[0] == '-' ? -number : number, lineNo});
      }
    } else if (const std::optional<Kind> bare = BareVerb(verb)) {
      if (!arg.empty()) throw fail("takes no argument");
      commands.push_back({*bare, {}, 0, lineNo});
    } else if (verb == "look" || verb == "walk") {
      if (arg.empty()) throw fail("needs an object path");
      commands.push_back({verb == "look" ? Kind::Look : Kind::Walk, arg, 0, lineNo});
    } else if (verb == "screenshot") {
      if (arg.empty()) throw fail("needs a file name");
      commands.push_back({Kind::Screenshot, arg, 0, lineNo});
    } else {
      throw fail("unknown command '" + verb + "'");
    }
  }
  return commands;
}
