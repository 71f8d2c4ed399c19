// generate_manpage TEMPLATE OUTPUT [LANGUAGE LOCALE_FOLDER]: the man page, with its OPTIONS,
// SETTINGS and EXIT STATUS sections written from the same tables as `hideaway --help`; with a
// language, their texts come from that language's catalogue (the template is already translated).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLineHelp.h"
#include "platform/system/Translations.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::cerr << "usage: generate_manpage TEMPLATE OUTPUT [LANGUAGE LOCALE_FOLDER]\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "generate_manpage: cannot read " << argv[1] << "\n";
    return 1;
  }
  if (argc == 5) {
    engine::StartTranslations(argv[4]);
    engine::SetLanguage(argv[3]);
    if (engine::CurrentLanguage() != argv[3]) {
      std::cerr << "generate_manpage: no catalogue for " << argv[3] << "\n";
      return 1;
    }
  }
  std::ostringstream page;
  std::string line;
  while (std::getline(in, line)) {
    if (line == "%OPTIONS%") page << ManPageOptions();
    else if (line == "%SETTINGS%") page << ManPageSettings();
    else if (line == "%EXIT_STATUS%") page << ManPageExitStatus();
    else page << line << '\n';
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << page.str();
  if (!out.flush()) {
    std::cerr << "generate_manpage: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
