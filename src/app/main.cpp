// Hideaway: a first-person story game of ten short levels.

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLineHelp.h"
#include "app/DataFolderLock.h"
#include "app/GameApp.h"
#include "app/RunOptions.h"
#include "platform/window/ErrorBox.h"
#include "platform/window/Window.h"

int main(int argc, char** argv) {
  try {
    const RunOptions options = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << UsageText();
      return GameApp::kExitOk;
    }
    if (options.version) {
      std::cout << VersionText();
      return GameApp::kExitOk;
    }
    // Before anything reads the store: a second copy on the same folder would overwrite the first's progress.
    const DataFolderLock lock(options.dataDir);
    if (lock.state() == DataFolderLock::State::HeldElsewhere) {
      std::cerr << "hideaway: another copy of the game is using the data folder " << options.dataDir.string() << "\n";
      return GameApp::kExitFailure;
    }
    GameApp app(options, std::cout);
    return app.Run();
  } catch (const UsageError& e) {
    std::cerr << "hideaway: " << e.what() << "\n";
    return GameApp::kExitUsage;
  } catch (const engine::WindowError& e) {
    std::cerr << "hideaway: " << e.what() << "; --headless plays without a window\n";
    engine::ShowErrorBox("Hideaway cannot start", e.what());
    return GameApp::kExitFailure;
  }
}
