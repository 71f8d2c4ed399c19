#pragma once
// The fixture of rendered runs: a private Xvfb display the test's child processes draw on with
// Mesa's software renderer, an installation of the game, and the ways into a level.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/GameProcess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"
#include "render/ScreenPicture.h"
#include "render/XvfbDisplay.h"

namespace render_test {

inline constexpr auto kWatchdog = std::chrono::seconds(110);

// Starts the display and points this test's child processes at it.
class RenderedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display_.xvfbMissing()) GTEST_SKIP() << display_.problem();
    ASSERT_TRUE(display_.problem().empty()) << display_.problem();
    ::setenv("DISPLAY", display_.name().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    // No sound card here: the mixer plays into SDL's null device instead of warning about ALSA.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Under the sanitizers, the display stack (D-Bus, and Mesa's driver, unloaded at the exit)
    // leaves allocations the leak checker reports as ours; the headless runs keep leak checking.
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
  }

  // The screens as they are beneath the full-screen ads: this configuration switches those off
  // (banners stay), so each picture is of the screen the script reached.
  static std::string NoFullScreenAds() {
    return "file://" + (std::filesystem::path(HIDEAWAY_SOURCE_DIR) / "scripts" / "no-fullscreen-ads.json").string();
  }
  // A player who has finished the first two levels.
  void FinishFirstTwoLevels() const {
    game_.Store(
        "GameData",
        R"({"LevelCompleted":2,"Coins":50,"TotalScores":0,"TotalStars":0,"LevelStars":[1,1,0,0,0,0,0,0,0,0],"FirstTime":false})");
  }
  e2e::RunResult Play(const std::string& script, const std::vector<std::string>& moreArgs = {}) {
    std::vector<std::string> args{
        "--data-dir",   game_.dataDir().string(), "--seed",   "1",
        "--config-url", NoFullScreenAds(),        "--script", game_.WriteScript(script).string()};
    args.insert(args.end(), moreArgs.begin(), moreArgs.end());
    return game_.Run(args, {}, kWatchdog);
  }
  std::filesystem::path Shot(const std::string& name) const { return game_.Scratch() / (name + ".png"); }
  engine::Picture Load(const std::string& name) const {
    engine::Picture picture = LoadPng(Shot(name));
    EXPECT_EQ(picture.width, 1280) << name;
    EXPECT_EQ(picture.height, 720) << name;
    return picture;
  }

  XvfbDisplay display_;
  e2e::Installation game_;
};

// From the level selection into play: the loading screen holds for at least 3 s, then the opening
// cut-scene runs for 4 s, and skipping it hands the player control.
inline std::string IntoLevel(int level) {
  return "click Canvas/Levels/Level" + std::to_string(level) + "\nwait 6\nclick Canvas/SkipButton\n";
}

}  // namespace render_test
