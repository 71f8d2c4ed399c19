// The Analytics switch takes effect at once: turned on, the service is connected to the address set
// up; turned off, it goes with the events it still held, and the address shown hides credentials.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/AnalyticsConsent.h"
#include "core/SettingsTable.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Services.h"
#include "scenes/GamePlaySteps.h"
#include "support/AnalyticsCollector.h"
#include "support/GameHarness.h"

namespace {

TEST(AnalyticsSwitch, TurningItOnConnectsAndTurningItOffWithdrawsAtOnce) {
  AnalyticsCollector service([](int) { return 503; });  // down: what is sent waits in the queue
  ASSERT_TRUE(service.ok());
  TempFolder folder;
  GameHarness game(folder.Path());
  game.RunUntil(1);
  engine::Engine& e = game.engine();
  EXPECT_FALSE(settings::AnalyticsOn(e)) << "off by default";
  EXPECT_EQ(e.services().analytics.service(), nullptr);
  EXPECT_EQ(settings::ShownAnalyticsAddress(e), settings::kProjectAnalyticsUrl);

  e.services().store.SetString(settings::kAnalyticsUrlKey, service.Url());
  settings::Write(e, settings::kAnalytics, 1);
  ASSERT_NE(e.services().analytics.service(), nullptr);
  game.OpenLevel(0);  // a level start is an event
  ASSERT_TRUE(service.WaitForRequests(1));
  const auto queue = folder.Path() / engine::AnalyticsService::kQueueFileName;
  EXPECT_TRUE(std::filesystem::exists(queue));

  settings::Write(e, settings::kAnalytics, 0);
  EXPECT_EQ(e.services().analytics.service(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(queue));
}

TEST(AnalyticsSwitch, TheAddressShownHidesAPasswordAndTheQuery) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.RunUntil(1);
  game.engine().services().store.SetString(settings::kAnalyticsUrlKey, "https://me:secret@stats.test/e?key=abc");
  const std::string shown = settings::ShownAnalyticsAddress(game.engine());
  EXPECT_EQ(shown.find("secret"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("abc"), std::string::npos) << shown;
  EXPECT_NE(shown.find("stats.test/e"), std::string::npos) << shown;
}

// Both settings panels, the main menu's and the pause panel's, carry the switch on their Privacy
// page: its state, the address beneath it, and a press stored and in force at once.
TEST(AnalyticsSwitch, BothSettingsPanelsShowItsStateAndTheAddressAndStoreTheChoice) {
  struct Panel {
    const char* name;
    void (*open)(GameHarness&);
    const char* settings;
  };
  const Panel panels[] = {
      {"main menu",
       [](GameHarness& g) {
         g.ToMainMenu();
         g.Click("Canvas/MainPanel/SettingsButton");
         g.Seconds(3);
       },
       "Canvas/SettingPanel/Background/Content/Settings"},
      {"pause",
       [](GameHarness& g) {
         g.OpenLevel(0);
         gameplay_steps::SkipOpening(g);
         g.Click("Canvas/MainPanel/PauseButton");
         g.Seconds(1);
         g.Click("Canvas/PausePanel/Content/SettingsButton");
         g.Frames(2);
       },
       "Canvas/PauseSettingsPanel/Content/Settings"},
  };
  // A service of the test's own, never out to the network; a player who has the switch off.
  AnalyticsCollector service;
  ASSERT_TRUE(service.ok());
  for (const Panel& panel : panels) {
    SCOPED_TRACE(panel.name);
    TempFolder folder;
    GameHarness game(folder.Path());
    game.RunUntil(1);
    game.engine().services().store.SetString(settings::kAnalyticsUrlKey, service.Url());
    game.engine().services().store.SetInt(settings::kAnalytics.key, 0);
    panel.open(game);
    game.Click(std::string(panel.settings) + "/PrivacyTab");
    const std::string page = std::string(panel.settings) + "/PrivacyPage/";
    EXPECT_EQ(game.TextAt(page + "AnalyticsButton/Label"), "Off");
    EXPECT_NE(game.TextAt(page + "AnalyticsAddress").find(service.Url()), std::string::npos)
        << game.TextAt(page + "AnalyticsAddress");
    game.Click(page + "AnalyticsButton");
    game.Frames(1);
    EXPECT_EQ(game.TextAt(page + "AnalyticsButton/Label"), "On");
    EXPECT_EQ(game.engine().services().store.GetInt(settings::kAnalytics.key, -1), 1);
    EXPECT_NE(game.engine().services().analytics.service(), nullptr) << "on at once";
    game.Click(page + "AnalyticsButton");
    game.Frames(1);
    EXPECT_EQ(game.TextAt(page + "AnalyticsButton/Label"), "Off");
    EXPECT_EQ(game.engine().services().analytics.service(), nullptr);
  }
}

}  // namespace
