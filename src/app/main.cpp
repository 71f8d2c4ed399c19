// Hideaway: a first-person story game of ten short levels.

#include <iostream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/RunOptions.h"
#include "platform/window/Window.h"

// Maps each outcome to an exit code. Help and version return before a GameApp is constructed, so
// they need nothing the game needs.
int main(int argc, char** argv) {
  try {
    // argv + 1 leaves out the program name.
    const RunOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << UsageText();
      return GameApp::kExitOk;
    }
    if (options.version) {
      std::cout << VersionText();
      return GameApp::kExitOk;
    }
    GameApp app(options, std::cout);
    return app.Run();
  } catch (const UsageError& e) {
    // Also catches a UsageError thrown while the app is constructed or running, not just by the
    // parser.
    std::cerr << "hideaway: " << e.what() << "\n";
    return GameApp::kExitUsage;
  } catch (const engine::WindowError& e) {
    std::cerr << "hideaway: " << e.what() << " (--headless plays without a window)\n";
    return GameApp::kExitFailure;
  }
}
