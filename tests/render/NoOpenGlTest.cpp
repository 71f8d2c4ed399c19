// A window the game cannot draw in: a driver without OpenGL 3.3 (Mesa told to offer 3.0), or no
// font to write with (HIDEAWAY_FONT_DIR naming a folder without DejaVu). The game says which in one
// line and, started without a terminal as from the desktop's menu, in a message box; a press of
// Return closes the box and the game leaves with status 1, having stored nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "render/RenderedRun.h"
#include "support/CommandOutput.h"
#include "support/ScopedEnv.h"

namespace render_test {
namespace {

using testing_support::CommandOutput;

TEST_F(RenderedRun, WithoutOpenGl33OrAFontTheGameSaysSoInALineAndAMessageBoxThenLeavesWithStatus1) {
  if (CommandOutput("command -v xdotool").empty() || CommandOutput("command -v xwininfo").empty())
    GTEST_SKIP() << "xdotool and xwininfo are needed (x11-utils, xdotool)";
  const std::string noFonts = (game_.Scratch() / "no-fonts").string();
  std::filesystem::create_directories(noFonts);
  struct Case {
    const char* variable;
    std::string value;
    std::string said;
  };
  const Case cases[] = {
      {"MESA_GL_VERSION_OVERRIDE", "3.0", "OpenGL 3.3 is not available"},
      {"HIDEAWAY_FONT_DIR", noFonts, "no font: cannot find DejaVuSans.ttf in " + noFonts},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    const testing_support::ScopedEnv cause(c.variable, c.value);
    bool boxShown = false;
    const e2e::RunResult run = game_.Run(
        {"--data-dir", game_.dataDir().string(), "--quit-after", "5"},
        [&](pid_t) {
          // The box is named by its title (SDL gives it only the _NET_WM_NAME that xwininfo reads).
          const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
          std::string boxes;
          while (std::chrono::steady_clock::now() < until &&
                 (boxes = CommandOutput("xwininfo -root -tree | awk '/\"Hideaway cannot start\"/ {print $1}'")).empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
          boxShown = !boxes.empty();
          for (std::size_t start = 0, end; (end = boxes.find('\n', start)) != std::string::npos; start = end + 1)
            CommandOutput("xdotool windowfocus --sync " + boxes.substr(start, end - start) + " key Return");
        },
        kWatchdog);
    ASSERT_FALSE(run.timedOut) << "the box was not closed by Return";
    EXPECT_TRUE(boxShown);
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 1);
    const auto lines = run.ErrLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(c.said), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(game_.storeFile()));
  }
}

}  // namespace
}  // namespace render_test
