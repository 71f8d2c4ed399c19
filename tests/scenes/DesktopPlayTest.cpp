// The game played at a desk, in the real gameplay scene: every press goes through the controls as
// the window hands them over (keys, a captured mouse, a gamepad), never straight to a button. The
// last level is won by the use control of each device; Esc means one thing at a time; the pause
// panel shows over the fade of a location change.

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/ControlPress.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

using namespace gameplay_steps;

constexpr const char* kPausePanel = "Canvas/PausePanel";

bool Playing() { return GamePlayHandler::instance->Player->activeInHierarchy(); }

int Shots(GameHarness& game) {
  int shots = 0;
  for (const auto& e : game.Events("effect"))
    if (e["clip"] == "gun_fire") ++shots;
  return shots;
}

TEST(DesktopPlay, TheLastLevelIsWonByTheUseControlOfEachDeviceWithoutAClick) {
  const struct {
    ScriptRunner::UseBy by;
    const char* skip;  // how the opening is skipped on that device
    const char* what;
  } devices[] = {{ScriptRunner::UseBy::Key, "escape", "keyboard: E"},
                 {ScriptRunner::UseBy::Mouse, "escape", "mouse: a captured left click"},
                 {ScriptRunner::UseBy::Gamepad, "pad_start", "gamepad: A"}};
  for (const auto& device : devices) {
    SCOPED_TRACE(device.what);
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(9);
    engine::Controls& controls = game.app().controls();
    control_press::Press(controls, device.skip);
    ASSERT_TRUE(StepUntil(game, 1, Playing));
    const Walkthrough steps = *WalkthroughOf(9);
    for (const WalkStep& step : steps) ASSERT_NE(step.kind, WalkStep::Kind::Click) << "the walkthrough clicks a button";
    std::ostringstream out;
    ScriptRunner runner(WalkthroughScript(steps), out);
    runner.SetControls(controls);
    runner.SetUseBy(device.by);
    ASSERT_TRUE(StepUntil(game, 120, [&] {
      if (Shown(game, hud::kCompletePanel) || Shown(game, hud::kFailedPanel) || runner.error()) return true;
      runner.BeforeFrame(game.engine());
      return false;
    }));
    ASSERT_FALSE(runner.error()) << *runner.error();
    EXPECT_TRUE(Shown(game, hud::kCompletePanel));
    EXPECT_GE(Shots(game), 1) << "the use control fired the gun";
  }
}

TEST(DesktopPlay, TheUseControlShootsOnlyWhileTheShootButtonIsUp) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(9);
  engine::Controls& controls = game.app().controls();
  control_press::Press(controls, "escape");
  ASSERT_TRUE(StepUntil(game, 1, Playing));
  control_press::Press(controls, "e");
  game.Frames(2);
  EXPECT_EQ(Shots(game), 0) << "no gun yet: E uses";
  game.Object(hud::kShootButton).SetActive(true);
  control_press::Press(controls, "e");
  control_press::Press(controls, "pad_a");
  control_press::Press(controls, "mouse1");
  game.Frames(2);
  EXPECT_EQ(Shots(game), 3);
  EXPECT_EQ(game.TextAt(std::string(hud::kShootButton) + "/KeyCap"), "E") << "the button names its key";
  control_press::Press(controls, "pad_a");
  game.Frames(1);
  EXPECT_EQ(game.TextAt(std::string(hud::kShootButton) + "/KeyCap"), "A") << "and the pad's, once a pad is used";
}

TEST(DesktopPlay, EscSkipsACutSceneAndOtherwisePauses) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  engine::Controls& controls = game.app().controls();
  control_press::Press(controls, "escape");
  game.Frames(1);
  EXPECT_TRUE(Playing()) << "Esc in the opening skips it";
  EXPECT_FALSE(Shown(game, kPausePanel)) << "and does not pause as well";
  control_press::Press(controls, "escape");
  game.Frames(1);
  EXPECT_TRUE(Shown(game, kPausePanel)) << "in play Esc pauses";
  control_press::Press(controls, "escape");
  game.Frames(1);
  EXPECT_FALSE(Shown(game, kPausePanel)) << "and on the pause panel resumes";

  // The closing cut-scene: the walkthrough's last use starts it, and Esc neither pauses nor
  // stops it from ending on the complete panel.
  Play(game, *WalkthroughOf(0), 60, [] { return !Playing(); });
  control_press::Press(controls, "escape");
  game.Frames(1);
  EXPECT_FALSE(Shown(game, kPausePanel)) << "no pause over a cut-scene";
  EXPECT_TRUE(StepUntil(game, 10, [&] { return Shown(game, hud::kCompletePanel); }));
}

TEST(DesktopPlay, ThePausePanelShowsOverTheFadeOfALocationChange) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  SkipOpening(game);
  // As a location change starts its fade.
  UIManager::instance->FadedImage->gameObject().SetActive(true);
  game.Frames(1);
  control_press::Press(game.app().controls(), "escape");
  game.Frames(1);
  ASSERT_TRUE(Shown(game, kPausePanel));
  const std::vector<engine::UiElement> drawn = engine::LayOutUi(game.engine(), {1280, 720});
  std::size_t fade = drawn.size(), pause = drawn.size();
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].object == &UIManager::instance->FadedImage->gameObject()) fade = i;
    if (drawn[i].object->Path() == std::string(kPausePanel) + "/Content/ResumeButton") pause = i;
  }
  ASSERT_LT(fade, drawn.size()) << "the fade is up";
  ASSERT_LT(pause, drawn.size());
  EXPECT_GT(pause, fade) << "the pause panel is drawn over the fade";
}

}  // namespace
