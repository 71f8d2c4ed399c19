#pragma once
// The real game in process for benchmarks: headless (or rendered into a window), seeded, on a
// scratch data folder, with a no-op trace so the debug log stays off standard error and the
// figures measure the game.

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "core/GameManager.h"
#include "platform/trace/Trace.h"
#include "scenes/Walkthrough.h"
#include "support/TempFolder.h"

// Benchmarks' scratch folders are named apart from the tests'.
struct ScratchDir : testing_support::TempFolder {
  ScratchDir() : TempFolder(std::filesystem::temp_directory_path(), "hideaway-bench-") {}
};

// Levels 0 to 9 that have content (a walkthrough), so new levels join the figures as they land.
inline std::vector<int> LevelsWithContent() {
  std::vector<int> levels;
  for (int level = 0; level < 10; ++level)
    if (WalkthroughOf(level)) levels.push_back(level);
  return levels;
}

struct BenchGame {
  // The main menu has loaded by 10.02 s; half a second more lets its opening tweens settle in.
  static constexpr int kFramesIntoMainMenu = 630;

  ScratchDir dir;
  std::ostringstream output;  // the autoplay's result lines
  std::unique_ptr<GameApp> app;

  enum class Presentation { Headless, Rendered };

  // A rendered game needs a display; it throws engine::WindowError without one.
  explicit BenchGame(std::optional<std::vector<int>> autoplayLevels = std::nullopt,
                     Presentation presentation = Presentation::Headless,
                     std::optional<engine::Quality> quality = std::nullopt) {
    RunOptions options;
    options.quality = quality;
    options.autoplayLevels = std::move(autoplayLevels);
    options.headless = presentation == Presentation::Headless;
    // A driven run steps fixed 1/60 s frames in a window too, so frame counts mean game time.
    options.quitAfterSeconds = 24 * 3600.0;
    options.dataDir = dir.Path();
    options.seed = 1;
    app = std::make_unique<GameApp>(options, output, std::make_unique<engine::Trace>());
  }
  std::string out() const { return output.str(); }

  // False when the main menu is not showing after the boot screen's time.
  bool ToMainMenu() {
    for (int i = 0; i < kFramesIntoMainMenu; ++i) app->Step();
    return app->engine().scenes.activeScene() == "MainMenu";
  }

  // From the boot screen straight into a level; false when the gameplay scene did not load.
  bool EnterLevel(int level) {
    if (!ToMainMenu()) return false;
    GameManager::instance->LevelSelected = level;
    GameManager::instance->ChangeScene("GamePlay");
    app->Step();
    return app->engine().scenes.activeScene() == "GamePlay";
  }
};
