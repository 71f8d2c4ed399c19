// Hideaway: a first-person story game of ten short levels.

#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  try {
    const RunOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << UsageText();
      return GameApp::kExitOk;
    }
    if (!options.headless) std::cerr << "hideaway: this build has no window yet; running headless.\n";
    GameApp app(options, std::cout);
    return app.Run();
  } catch (const UsageError& e) {
    std::cerr << "hideaway: " << e.what() << "\n";
    return GameApp::kExitUsage;
  }
}
