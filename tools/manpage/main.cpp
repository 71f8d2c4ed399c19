// generate_manpage TEMPLATE OUTPUT: the man page, with its OPTIONS, SETTINGS and EXIT STATUS
// sections written from the same tables as `hideaway --help`.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLineHelp.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: generate_manpage TEMPLATE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "generate_manpage: cannot read " << argv[1] << "\n";
    return 1;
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
