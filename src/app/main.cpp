// Hideaway: a first-person story game of ten short levels.

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLineHelp.h"
#include "app/DataFolderLock.h"
#include "app/GameApp.h"
#include "app/RunOptions.h"
#include "app/StopSignals.h"
#include "platform/core/Services.h"
#include "platform/system/DataFolder.h"
#include "platform/window/ErrorBox.h"
#include "platform/window/Window.h"

namespace {

// A message from a library may quote a path or input: one printable line of it.
std::string OneLine(std::string text) {
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) c = ' ';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  InstallStopSignals();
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
    // A game installed in part would play on without its sounds, ads or world: said before the
    // player's data folder is touched.
    if (const std::string missing = engine::MissingGameData(engine::GameDataFolder()); !missing.empty()) {
      std::cerr << "hideaway: " << missing << "\n";
      engine::ShowErrorBox("Hideaway cannot start", missing);
      return GameApp::kExitFailure;
    }
    // Before anything reads the store: a second copy on the same folder would overwrite the first's progress.
    DataFolderLock lock(options.dataDir);
    const auto refuse = [&] {
      std::cerr << "hideaway: another copy of the game is using the data folder " << options.dataDir.string() << "\n";
      return GameApp::kExitFailure;
    };
    if (lock.state() == DataFolderLock::State::HeldElsewhere) return refuse();
    int status = GameApp::kExitOk;
    bool loaderLeftRunning = false;
    {
      GameApp app(options, std::cout, nullptr, [&] {
        lock.LockStore(options.dataDir / engine::ServicesConfig{}.storeFileName);
        if (lock.state() == DataFolderLock::State::HeldElsewhere) throw DataFolderInUse("store in use");
      });
      status = app.Run();
      loaderLeftRunning = app.loaderLeftRunning();
    }
    // A loader the exit gave up on may still be running: the process ends here, saved and
    // closed, without the static destructors it could be using.
    if (loaderLeftRunning) {
      std::cout.flush();
      std::cerr.flush();
      std::_Exit(status);
    }
    return status;
  } catch (const DataFolderInUse&) {
    std::cerr << "hideaway: another copy of the game is using the store in this data folder\n";
    return GameApp::kExitFailure;
  } catch (const UsageError& e) {
    std::cerr << "hideaway: " << e.what() << "\n";
    return GameApp::kExitUsage;
  } catch (const engine::WindowError& e) {
    std::cerr << "hideaway: " << e.what() << "; --headless plays without a window\n";
    engine::ShowErrorBox("Hideaway cannot start", e.what());
    return GameApp::kExitFailure;
  } catch (const std::exception& e) {
    // Anything else that escapes leaves the same way: the game (when it was running) has saved on
    // its way out of the block above, and the player reads one line, not an abort.
    std::cerr << "hideaway: " << OneLine(e.what()) << "\n";
    return GameApp::kExitFailure;
  } catch (...) {
    std::cerr << "hideaway: stopped by an unexpected error\n";
    return GameApp::kExitFailure;
  }
}
