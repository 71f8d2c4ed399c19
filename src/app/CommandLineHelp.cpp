/*
 * Keeps the command line's options and exit statuses in two tables and lays them out in two forms,
 * wrapped plain text for the terminal and roff for the man page. UsageText and the man page
 * functions walk the same tables, and both take the settings from settings::Table, so a new row
 * turns up in either form without further work. The terminal gets the texts as the tables hold
 * them, while the man page's pass through the translation calls first and Roff last.
 */
#include "app/CommandLineHelp.h"

#include <sstream>

#include "core/SettingsTable.h"
#include "platform/system/Translations.h"

namespace {

constexpr std::size_t kHelpColumn = 22;  // where an option's text starts in --help
// The longest line Wrap makes, indentation included: text from column 22 has 78 characters to a
// line.
constexpr std::size_t kHelpWidth = 100;

// The words of a paragraph laid out from `column` to `kHelpWidth`; the first line continues
// whatever `out` already holds up to the column.
void Wrap(std::ostringstream& out, std::string_view text, std::size_t column) {
  // Starts at the column, not at zero, because the caller has already filled the line that far.
  // Lengths are counted in bytes.
  std::size_t lineLength = column;
  std::istringstream words{std::string(text)};
  std::string word;
  bool first = true;
  while (words >> word) {
    // The 1 is the space before the word, so a line may fill all 100 characters but not 101. The
    // first word of a line skips the test: one too long for the width is printed whole instead of
    // leaving a blank line above it.
    if (!first && lineLength + 1 + word.size() > kHelpWidth) {
      out << '\n' << std::string(column, ' ');
      lineLength = column;
      // The next word opens the new line, so it must get neither a space nor another break.
      first = true;
    }
    if (!first) {
      out << ' ';
      ++lineLength;
    }
    out << word;
    lineLength += word.size();
    first = false;
  }
  out << '\n';
}

// Text as roff reads it: a minus is a hyphen unless escaped, a backslash starts an escape, and a
// line starting with a dot or an apostrophe would be a request.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '-') out += "\\-";
    else if (c == '\\') out += "\\e";
    else out += c;
  }
  // Done after the loop, so that the backslash added here is not escaped itself. Only the start of
  // the text is looked at, so a text has to be a single line.
  if (!out.empty() && (out.front() == '.' || out.front() == '\'')) out.insert(0, "\\&");
  return out;
}

// What a setting takes in the current language: "0 to 100" by its pattern; the list of language
// codes before its translated end.
std::string ShownAccepts(const std::string& accepts) {
  // A translation of the whole text wins. One equal to the source counts as none, and the ending
  // is tried next.
  if (const std::string& shown = engine::TranslateShown(accepts); shown != accepts) return shown;
  const std::string listEnd = engine::N_("or nothing for the system's");
  // Only the ending is translated and the codes before it stay as they are: of "en, de or nothing
  // for the system's", "en, de " would be kept.
  if (accepts.ends_with(listEnd))
    return accepts.substr(0, accepts.size() - listEnd.size()) + engine::Translate(listEnd);
  return accepts;
}

}  // namespace

// Built on the first call and shared by reference from then on. The fields are views, so what a
// row points to must live as long as the program, as a string literal does. Rows appear in the
// help and the man page in this order, and a text has no closing full stop because the man page
// adds one.
const std::vector<OptionHelp>& CommandLineOptions() {
  static const std::vector<OptionHelp> options = {
      {"--headless", "", "", engine::N_("run without a window or audio device, in fixed 1/60 s frames")},
      {"--audio", "", "", engine::N_("play sound through the audio device, headless too")},
      {"--data-dir", "", "DIR",
       engine::N_("keep the progress in DIR (default: $XDG_DATA_HOME/hideaway, else ~/.local/share/hideaway)")},
      {"--set", "", "KEY=VALUE",
       engine::N_("store the setting KEY as VALUE before the game starts, as if chosen in the settings "
                  "(repeatable; the settings and their values are listed below)")},
      {"--seed", "", "N", engine::N_("fix the random draws")},
      {"--window-size", "", "WxH", engine::N_("open the window at this size (default 1280x720, at least 640x360)")},
      {"--quality", "", "PRESET", engine::N_("draw at low, medium or high quality (kept for later runs)")},
      {"--quit-after", "", "S", engine::N_("leave through the normal exit after S seconds of frames")},
      {"--trace", "", "FILE", engine::N_("write game events as JSON lines to FILE ('-' for standard output)")},
      {"--script", "", "FILE", engine::N_("play the scenario script in FILE")},
      {"--config-url", "", "URL",
       engine::N_(
           "read the ad configuration from URL (http, https or file; default: the copy installed with the game)")},
      {"--ad-tag", "", "URL",
       engine::N_("serve every full-screen ad of both networks from this VAST tag (http, https or file; default: the "
                  "tags of config/ad-tags.json)")},
      {"--analytics-url", "", "URL",
       engine::N_("send this run's analytics events to the service at URL (http or https) whatever the settings' "
                  "Analytics switch says; by default it is off, and the events are only written to the data folder")},
      {"--autoplay", "", "[LEVELS]", engine::N_("play levels (like 0,1,2; all by default) by their walkthroughs")},
      {"--screenshot", "", "FILE",
       engine::N_("save the window as a PNG at the exit (or at --screenshot-at S seconds)")},
      {"--screenshot-at", "", "S", engine::N_("when --screenshot takes its picture, in seconds of frames")},
      {"--frame-times", "", "FILE", engine::N_("write how long each frame took, in milliseconds, one a line")},
      {"--realtime", "", "",
       engine::N_("play a script, autoplay or --quit-after run at one 1/60 s frame per 1/60 s of real time (for "
                  "recording it), not as fast as possible")},
      {"--version", "-V", "", engine::N_("print the version")},
      {"--help", "-h", "", engine::N_("show this text")},
  };
  return options;
}

// As with the options, the order here is the order shown, and the man page adds the full stop.
const std::vector<ExitStatusHelp>& ExitStatuses() {
  static const std::vector<ExitStatusHelp> statuses = {
      {0, engine::N_("the game ended normally")},
      {1, engine::N_("the game could not go on: no display, no OpenGL 3.3, no font, a missing part of the game, or "
                     "another copy using the data folder")},
      {2, engine::N_("the command line or a script line cannot be run; nothing was stored")},
      {3, engine::N_("a script, autoplay or --quit-after run whose progress could not be saved")},
  };
  return statuses;
}

std::string UsageText() {
  std::ostringstream out;
  out << "Usage: hideaway [options]\n";
  for (const OptionHelp& option : CommandLineOptions()) {
    std::string head = "  ";
    if (!option.shortName.empty()) head += std::string(option.shortName) + ", ";
    head += std::string(option.name);
    if (!option.argument.empty()) head += " " + std::string(option.argument);
    // The text column is reached by padding: "  --data-dir DIR" is 16 characters and gets 6
    // spaces, "  --analytics-url URL" is 21 and gets 1. A head of 22 or more would leave no gap,
    // so the text starts on the next line instead.
    out << head;
    // A long head takes a line of its own.
    if (head.size() + 1 > kHelpColumn) out << '\n' << std::string(kHelpColumn, ' ');
    else out << std::string(kHelpColumn - head.size(), ' ');
    Wrap(out, option.text, kHelpColumn);
  }
  out << "Options take their value after a space or after '=' (--data-dir=DIR).\n";
  out << "\nSettings for --set KEY=VALUE:\n";
  for (const settings::SettingRow& row : settings::Table()) {
    const std::string head = "  " + row.key;
    // Settings have their text at column 32. A key of up to 28 characters is padded to it, which
    // leaves at least two spaces; a longer one gets exactly two, which also keeps the unsigned
    // subtraction from wrapping round.
    out << head << std::string(head.size() + 2 > kHelpColumn + 10 ? 2 : kHelpColumn + 10 - head.size(), ' ');
    Wrap(out, row.accepts, kHelpColumn + 10);
  }
  out << "\nExit status:\n";
  for (const ExitStatusHelp& status : ExitStatuses()) {
    const std::string head = "  " + std::to_string(status.status);
    // "  0" is 3 characters and gets 3 spaces. The subtraction is unsigned, so a status can have
    // four digits at most.
    out << head << std::string(6 - head.size(), ' ');
    Wrap(out, status.text, 6);
  }
  return out.str();
}

std::string VersionText() { return std::string("hideaway ") + HIDEAWAY_VERSION + "\n"; }

std::string ManPageOptions() {
  std::ostringstream out;
  for (const OptionHelp& option : CommandLineOptions()) {
    out << ".TP\n";
    // The font changes go around words already escaped, since Roff would turn their backslashes
    // into printed ones. The head for --help becomes \fB\-h\fR, \fB\-\-help\fR with the short name
    // in front.
    std::string head = "\\fB" + Roff(option.name) + "\\fR";
    if (!option.shortName.empty()) head = "\\fB" + Roff(option.shortName) + "\\fR, " + head;
    if (!option.argument.empty()) head += " \\fI" + Roff(option.argument) + "\\fR";
    out << head << '\n' << Roff(engine::TranslateShown(std::string(option.text))) << ".\n";
  }
  return out.str();
}

// In each entry .TP takes the line after it, the bold key, as the tag and the line after that as
// the body. ShownAccepts runs before Roff, so that a translation is escaped too.
std::string ManPageSettings() {
  std::ostringstream out;
  for (const settings::SettingRow& row : settings::Table())
    out << ".TP\n\\fB" << Roff(row.key) << "\\fR\n" << Roff(ShownAccepts(row.accepts)) << ".\n";
  return out.str();
}

// Here the tag is set bold by a .B request, and the status needs no escaping because it is a plain
// number.
std::string ManPageExitStatus() {
  std::ostringstream out;
  for (const ExitStatusHelp& status : ExitStatuses())
    out << ".TP\n.B " << status.status << '\n' << Roff(engine::TranslateShown(std::string(status.text))) << ".\n";
  return out.str();
}
