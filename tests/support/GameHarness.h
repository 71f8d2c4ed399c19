#pragma once
// Runs the real game in process, headless, in fixed 1/60 s frames, with the trace kept in memory.

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

class GameHarness {
 public:
  // `realAds`: the ads come from the bundled VAST tags, as a player gets them; otherwise the
  // simulated networks stand in (support/SimulatedAds.h).
  explicit GameHarness(const std::filesystem::path& dataDir, std::uint64_t seed = 7, bool realAds = false);

  GameApp& app() { return *app_; }
  engine::Engine& engine() { return app_->engine(); }
  GameData& gameData() { return app_->records().gameData; }
  GA& flags() { return app_->records().ga; }
  engine::Trace& trace() { return app_->trace(); }
  double time() { return engine().time().time; }

  // Each frame closes a full-screen ad once it can be closed, as a player would; off for a test
  // that looks under one.
  bool closesAds = true;
  void Frames(int count);
  // Steps until the scaled game time reads at least `seconds`.
  void RunUntil(double seconds);
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until the named scene has loaded (at most `limit` seconds of frames).
  void UntilScene(const std::string& name, double limit = 30);
  // Boots a fresh game and waits for the main menu.
  void ToMainMenu() { UntilScene("MainMenu"); }

  engine::GameObject& Object(const std::string& path);
  engine::Button& ButtonAt(const std::string& path);
  std::string TextAt(const std::string& path);
  // Presses the button as a player would; fails the test when it is hidden or not interactable.
  void Click(const std::string& path);

  // From a fresh boot: the main menu, Play, the level's button, and the gameplay scene loaded
  // through the loading screen. The progress given is the player's before Play is pressed.
  void OpenLevel(int level, int levelCompleted = 9, int totalStars = 20);

  std::vector<engine::Json> Events(const std::string& ev) { return trace().Events(ev); }
  // Names of the hooks that ran, in order.
  std::vector<std::string> Hooks();

 private:
  void Step();

  std::ostringstream out_;
  std::unique_ptr<GameApp> app_;
};
