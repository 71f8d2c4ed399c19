#pragma once
// What the command line offers, written once: `--help` prints it and the man page is generated from
// it at build time (tools/manpage), so the two cannot drift apart.

#include <string>
#include <string_view>
#include <vector>

struct OptionHelp {
  std::string_view name;       // "--data-dir"
  std::string_view shortName;  // "-h", or empty
  std::string_view argument;   // "DIR", "[LEVELS]", or empty for a switch
  std::string_view text;       // one paragraph, wrapped where it is shown
};

struct ExitStatusHelp {
  int status;
  std::string_view text;
};

const std::vector<OptionHelp>& CommandLineOptions();
const std::vector<ExitStatusHelp>& ExitStatuses();

// --help: the options, the settings --set takes, and the exit statuses.
std::string UsageText();
std::string VersionText();  // "hideaway 1.0.0"

// The man page's OPTIONS, SETTINGS and EXIT STATUS sections, in roff, for tools/manpage.
std::string ManPageOptions();
std::string ManPageSettings();
std::string ManPageExitStatus();
