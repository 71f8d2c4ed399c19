// What the screens tell a player: a locked level says what opens it, the daily reward says when it
// is next due, the privacy button says so when no browser opened, the HUD keeps to the window's
// edges at any size, and the menu focus keeps to the panel on top.

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Services.h"
#include "platform/input/Controls.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "ui/MainMenuHandler.h"

namespace {

// The daily reward cases count back from this fixed time. It fits a 32-bit int, whose largest
// value is 2,147,483,647, so the cast to int before storing loses nothing.
constexpr double kNow = 1'900'000'000;

// Matches on the object's name alone, not its path, and gives the first such element, or null when
// there is none. The pointer leads into the caller's vector, so that vector must outlive it and
// must not be a temporary.
const engine::UiElement* Find(const std::vector<engine::UiElement>& elements, const std::string& name) {
  for (const auto& e : elements)
    if (e.object->name == name) return &e;
  return nullptr;
}

// The number in the text is the one in the object's own name: Level1 asks for Level 1 to be
// finished. Level5 asks for stars as well, on a second line of the same label.
TEST(SmallAnswers, ALockedLevelSaysWhatOpensIt) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 2);
  EXPECT_EQ(game.TextAt("Canvas/Levels/Level1/Locked/Opens"), "Finish Level 1");
  EXPECT_EQ(game.TextAt("Canvas/Levels/Level5/Locked/Opens"), "Finish Level 5\n6 Stars");
  EXPECT_TRUE(game.Object("Canvas/Levels/Level5/Locked").activeInHierarchy());
}

TEST(SmallAnswers, TheDailyRewardSaysWhenItIsNextDue) {
  struct Case {
    double sinceLast;
    const char* shown;
  };
  // The reward is due once more than a day of 86,400 s has passed, and the wait is rounded up to
  // the next minute. At 86,400 s there is 1 s left, shown as 0h 1m; at 3,600 s there are 82,801 s
  // left, which is 23 h and 1 s, shown as 23h 1m.
  for (const Case c : {Case{86401, "Ready!"}, Case{86400, "Next in 0h 1m"}, Case{3600, "Next in 23h 1m"}}) {
    TempFolder folder;
    GameHarness game(folder.Path());
    game.engine().clock.SetTo(kNow);
    game.RunUntil(5);
    game.engine().services().store.SetInt("PreviousTime", static_cast<int>(kNow - c.sinceLast));
    game.ToMainMenu();
    game.Frames(1);
    EXPECT_EQ(game.TextAt("Canvas/MainPanel/DailyRewardDue"), c.shown) << c.sinceLast;
  }
}

TEST(SmallAnswers, ThePrivacyButtonShowsTheInstalledStatementPageByPage) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  const std::vector<std::string> pages = MainMenuHandler::instance->privacyPages;
  ASSERT_GE(pages.size(), 2u) << "PRIVACY.md is in the game's data";
  game.Click("Canvas/MainPanel/PrivacyButton");
  game.Seconds(3);
  EXPECT_TRUE(game.Object("Canvas/PrivacyPanel").activeSelf());
  EXPECT_FALSE(game.Object("Canvas/MainPanel/Notice").activeSelf()) << "no browser was needed";
  const std::string statement = "Canvas/PrivacyPanel/Background/Content/Statement";
  EXPECT_EQ(game.TextAt(statement), pages[0]);
  EXPECT_NE(pages[0].find("What stays on your computer"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Nothing, unless you turn analytics on"), std::string::npos) << pages[1];
  EXPECT_EQ(game.TextAt("Canvas/PrivacyPanel/Background/Content/Page"), "1 / " + std::to_string(pages.size()));
  // The last press is there to reach the wrap. With 3 pages the presses show pages[1], pages[2]
  // and then pages[3 % 3], which is pages[0].
  for (std::size_t page = 1; page <= pages.size(); ++page) {
    game.Click("Canvas/PrivacyPanel/Background/Content/NextButton");
    game.Frames(1);
    EXPECT_EQ(game.TextAt(statement), pages[page % pages.size()]) << "after the last page, the first again";
  }
  game.Click("Canvas/PrivacyPanel/Background/CloseButton");
  game.Seconds(3);
  EXPECT_FALSE(game.Object("Canvas/PrivacyPanel").activeSelf());
}

TEST(SmallAnswers, WithoutTheStatementThePrivacyButtonSaysSoWhenNoBrowserOpened) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  // With no pages to show, the button turns to the address in privacyPolicy, so both must be
  // changed before the click.
  MainMenuHandler::instance->privacyPages.clear();                             // not installed
  MainMenuHandler::instance->privacyPolicy = "file:///no/browser/takes/this";  // refused by the opener
  game.Click("Canvas/MainPanel/PrivacyButton");
  game.Frames(1);
  EXPECT_TRUE(game.Object("Canvas/MainPanel/Notice").activeSelf());
  EXPECT_NE(game.TextAt("Canvas/MainPanel/Notice").find("No web browser could be opened"), std::string::npos);
  game.Seconds(MainMenuHandler::kNoticeSeconds + 0.5);
  EXPECT_FALSE(game.Object("Canvas/MainPanel/Notice").activeSelf()) << "it goes after a while";
}

TEST(SmallAnswers, TheHudKeepsToTheWindowsEdgesAtAnySize) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(3);
  game.Frames(1);
  gameplay_steps::SkipOpening(game);
  for (const glm::vec2 window :
       {glm::vec2{900, 700}, glm::vec2{1920, 1080}, glm::vec2{1280, 1024}, glm::vec2{2560, 1080}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    // The layout is worked out for the size passed in, so one running game serves every window
    // shape, from 1280x1024 (1.25 to 1) to 2560x1080 (about 2.37 to 1).
    const auto elements = engine::LayOutUi(game.engine(), window);
    const float margin = 0.06f * window.y;
    for (const char* top : {"ObjectiveBar", "TimeBar", "CoinBar", "PauseButton"}) {
      const engine::UiElement* e = Find(elements, top);
      ASSERT_NE(e, nullptr) << top;
      // y grows downwards here, so a small min.y is near the top. At 1080 high the bars must start
      // above 64.8 and the pause button above 194.4. The name is made a std::string because == on
      // two char pointers would compare addresses, not letters.
      EXPECT_LT(e->rect.min.y, margin + (std::string(top) == "PauseButton" ? 0.12f * window.y : 0))
          << top << " at the top";
    }
    EXPECT_LT(Find(elements, "TimeBar")->rect.min.x, 0.05f * window.x) << "left edge";
    EXPECT_GT(Find(elements, "CoinBar")->rect.max.x, 0.95f * window.x) << "right edge";
    const engine::UiElement* use = Find(elements, "UseButton");
    EXPECT_GT(use->rect.max.y, window.y - 0.12f * window.y) << "the use button at the bottom";
    // The result panels sit in the middle, clear of the top bars.
    game.Object(hud::kCompletePanel).SetActive(true);
    // Laid out afresh, because the earlier elements were taken while the panel was closed.
    const auto withPanel = engine::LayOutUi(game.engine(), window);
    float panelTop = window.y;
    // Other panels have a Content too, so the parent's name picks the right one.
    for (const auto& e : withPanel)
      if (e.object->name == "Content" && e.object->transform().parent()->gameObject().name == "LevelCompletePanel")
        panelTop = e.rect.min.y;
    EXPECT_GT(panelTop, Find(withPanel, "ObjectiveBar")->rect.max.y) << "the complete panel does not cover the bars";
    game.Object(hud::kCompletePanel).SetActive(false);
  }
}

TEST(SmallAnswers, MenuFocusAndEscKeepToThePanelOnTop) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.Click("Canvas/MainPanel/SettingsButton");
  game.Seconds(3);
  engine::Controls& controls = game.app().controls();
  // The focus is checked after each Tab and not just at the end, so a stop on a covered button
  // along the way is caught too.
  for (int i = 0; i < 14; ++i) {
    controls.KeyDown("tab");
    for (const char* under : {"PlayButton", "SettingsButton", "ExitButton", "InfoButton"})
      EXPECT_FALSE(game.ButtonAt(std::string("Canvas/MainPanel/") + under).focused) << under << " under the panel";
  }
  // Esc closes the panel rather than asking to leave the game.
  controls.KeyDown("escape");
  game.Seconds(2.5);
  EXPECT_FALSE(game.Object("Canvas/SettingPanel").activeSelf());
  EXPECT_FALSE(game.Object("Canvas/ExitPanel").activeSelf());
}

}  // namespace
