// A run that cannot show its window stops with one line saying so and exit status 1, before it
// touches the data folder: no display, a display that cannot be reached, or only SDL's drivers
// that draw nowhere. Never an invisible run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "e2e/GameProcess.h"
#include "support/ScopedEnv.h"

namespace e2e {
namespace {

using testing_support::ScopedEnv;

TEST(E2eNoDisplayTest, WithoutAWindowToShowTheRunStopsWithOneLineAndStatus1) {
  struct Case {
    const char* what;
    std::optional<std::string> display;
    std::optional<std::string> videoDriver;
  };
  const Case cases[] = {
      {"no DISPLAY and no WAYLAND_DISPLAY", std::nullopt, std::nullopt},
      {"a DISPLAY nobody answers", ":4093", std::nullopt},
      {"SDL's offscreen driver", std::nullopt, "offscreen"},
      {"SDL's dummy driver", std::nullopt, "dummy"},
  };
  const ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  // Under the sanitizers, what the display stack leaves behind when it gives up is not ours to
  // report, and would add lines to the one the game prints.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const ScopedEnv noLeakReport("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnv display("DISPLAY", c.display);
    const ScopedEnv driver("SDL_VIDEODRIVER", c.videoDriver);
    Installation game;
    const RunResult run = game.Run({"--data-dir", game.dataDir().string(), "--quit-after", "1"});
    ASSERT_FALSE(run.timedOut) << "an invisible run went on";
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 1);
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << "says how to play without one: " << lines[0];
    EXPECT_FALSE(std::filesystem::exists(game.storeFile())) << "the store was touched";
  }
}

}  // namespace
}  // namespace e2e
