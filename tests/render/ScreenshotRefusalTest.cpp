// A headless run has no picture to save: asking for one is refused before the game starts, so a
// script never reports a screenshot that was not taken.

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"

namespace {

TEST(ScreenshotRefusal, HeadlessRunsRefuseScreenshotsUpFrontAndStoreNothing) {
  e2e::Installation game;
  const std::string data = game.dataDir().string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    const char* message;
  };
  const std::string script = game.WriteScript("wait 1\nscreenshot shot.png\nquit\n").string();
  const Case cases[] = {
      {"the option", {"--headless", "--data-dir", data, "--screenshot", "shot.png"}, "--screenshot needs a window"},
      {"the script command",
       {"--headless", "--data-dir", data, "--script", script},
       "run.script:2: screenshot needs a window"},
      {"a time without a file",
       {"--headless", "--data-dir", data, "--screenshot-at", "3"},
       "--screenshot-at needs --screenshot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const e2e::RunResult run = game.Run(c.args);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    ASSERT_EQ(run.ErrLines().size(), 1u) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(game.storeFile()));
  }
}

}  // namespace
