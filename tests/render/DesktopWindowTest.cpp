// The window as the desktop sees it, on the virtual display: its class is the desktop entry's id,
// it carries the game's icon and a minimum size, and F11 pressed on it (a real key event through
// the X server) switches fullscreen, stores the choice and turns the open settings' switch.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "render/RenderedRun.h"
#include "support/CommandOutput.h"

namespace render_test {
namespace {

using testing_support::CommandOutput;

bool Eventually(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return true;
}

TEST_F(RenderedRun, TheWindowCarriesItsDesktopIdIconAndMinimumSizeAndF11IsStored) {
  if (CommandOutput("command -v xdotool").empty() || CommandOutput("command -v xprop").empty())
    GTEST_SKIP() << "xdotool and xprop are needed (x11-utils, xdotool)";
  std::string windowClass, icon, hints;
  bool stored = false;
  const std::string settingsPanel = "Canvas/SettingPanel/Background/Content/Settings/VideoPage/FullscreenSwitch/Label";
  const std::vector<std::string> args{
      "--data-dir",
      game_.dataDir().string(),
      "--seed",
      "1",
      "--realtime",
      "--config-url",
      NoFullScreenAds(),
      "--trace",
      game_.traceFile().string(),
      "--script",
      game_.WriteScript("wait 12\nclick Canvas/MainPanel/SettingsButton\nwait 12\ntree\nquit\n").string()};
  const e2e::RunResult run = game_.Run(
      args,
      [&](pid_t) {
        std::string id;
        Eventually(
            [&] { return !(id = CommandOutput("xdotool search --class net.hideaway.Hideaway | head -1")).empty(); },
            std::chrono::seconds(40));
        if (id.empty()) return;
        id.pop_back();
        // The class comes with the window; the icon and the size limits are set just after it.
        windowClass = CommandOutput("xprop -id " + id + " WM_CLASS");
        Eventually(
            [&] {
              return (icon = CommandOutput("xprop -id " + id + " _NET_WM_ICON | head -3")).find("Icon (") !=
                     std::string::npos;
            },
            std::chrono::seconds(10));
        Eventually(
            [&] {
              return (hints = CommandOutput("xprop -id " + id + " WM_NORMAL_HINTS")).find("minimum size") !=
                     std::string::npos;
            },
            std::chrono::seconds(10));
        // F11 once the settings panel is open, so its switch must follow while it shows.
        Eventually([&] { return CommandOutput("grep -c SettingStart " + game_.traceFile().string()) != ""; },
                   std::chrono::seconds(40));
        std::this_thread::sleep_for(std::chrono::seconds(2));
        CommandOutput("xdotool windowfocus --sync " + id + " key F11");
        stored = Eventually(
            [&] {
              const auto value = e2e::ReadStored(game_.storeFile(), "settings.fullscreen");
              return value && value->text == "1";
            },
            std::chrono::seconds(15));
      },
      kWatchdog);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(windowClass.find("\"net.hideaway.Hideaway\""), std::string::npos) << windowClass;
  EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon;
  EXPECT_NE(hints.find("minimum size: 640 by 360"), std::string::npos) << hints;
  EXPECT_TRUE(stored) << "F11 stores settings.fullscreen";
  EXPECT_NE(run.TreeLine(settingsPanel).find("text=\"On\""), std::string::npos) << run.TreeLine(settingsPanel);
}

}  // namespace
}  // namespace render_test
