// A level ends one way. In levels 2 and 3, where his patrol crosses the way to the last door, a
// catch and the winning use can come close together: a catch before the closing camera has taken
// the player fails the level (the ending the last checkpoint scheduled is not played); once the
// closing camera has taken him, he is neither chased nor caught and the level is won.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/navigation/NavMeshAgent.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"

namespace {

using namespace gameplay_steps;

enum class Race {
  CaughtInTheFrameOfTheTap,      // he reaches the player as the winning use is made
  CaughtBeforeTheClosingCamera,  // in the seconds between the last checkpoint and its ending
  ReachesHimAfterTheClosingCamera,
};

// The walkthrough up to its last use, which is the winning one.
Walkthrough BeforeTheWinningTap(const Walkthrough& steps) {
  const auto last =
      std::find_if(steps.rbegin(), steps.rend(), [](const WalkStep& s) { return s.kind == WalkStep::Kind::Tap; });
  return {steps.begin(), std::prev(last.base())};
}

// Puts him right beside where the player stands (or stood), on the floor.
void BringHimBeside() {
  const GamePlayHandler& controller = *GamePlayHandler::instance;
  glm::vec3 at = controller.Player->transform().position() + glm::vec3(0.6f, 0, 0);
  at.y -= actors::kPlayerCentreHeight;
  controller.Enemy->GetComponent<engine::NavMeshAgent>()->Warp(at);
}

int PanelsOpened(GameHarness& game, const std::string& name) {
  int opened = 0;
  for (const auto& e : game.Events("panel")) opened += e["name"] == name && e["open"] == true;
  return opened;
}

TEST(OneResult, ACatchAndTheWinningTapGiveOneResultInEitherOrder) {
  struct Case {
    int level;
    Race race;
    bool won;
  };
  const Case cases[] = {
      {2, Race::CaughtInTheFrameOfTheTap, false},       {2, Race::CaughtBeforeTheClosingCamera, false},
      {2, Race::ReachesHimAfterTheClosingCamera, true}, {3, Race::CaughtInTheFrameOfTheTap, false},
      {3, Race::CaughtBeforeTheClosingCamera, false},   {3, Race::ReachesHimAfterTheClosingCamera, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", race " + std::to_string(static_cast<int>(c.race)));
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(c.level, c.level, 20);
    SkipOpening(game);
    Play(game, BeforeTheWinningTap(*WalkthroughOf(c.level)), 80);
    const GamePlayHandler& controller = *GamePlayHandler::instance;
    const int coinsBefore = game.gameData().Coins;

    if (c.race == Race::CaughtInTheFrameOfTheTap) BringHimBeside();
    ASSERT_EQ(pilot::Tap(game.engine()), "");
    if (c.race == Race::CaughtBeforeTheClosingCamera) {
      game.Seconds(1);  // the last checkpoint has run; its ending is a second away
      ASSERT_TRUE(controller.Player->activeInHierarchy());
      BringHimBeside();
    }
    if (c.race == Race::ReachesHimAfterTheClosingCamera) {
      ASSERT_TRUE(StepUntil(game, 3, [&] { return !controller.Player->activeInHierarchy(); }));
      BringHimBeside();
    }
    // Long enough for the caught sequence and for any ending to have opened its panel.
    ASSERT_TRUE(
        StepUntil(game, 20, [&] { return Shown(game, hud::kCompletePanel) || Shown(game, hud::kFailedPanel); }));
    game.Frames(600);

    EXPECT_EQ(PanelsOpened(game, "LevelCompletePanel"), c.won ? 1 : 0);
    EXPECT_EQ(PanelsOpened(game, "LevelFailedPanel"), c.won ? 0 : 1);
    EXPECT_EQ(controller.PlayerToShowAnimation->activeSelf(), !c.won) << "the caught sequence";
    EXPECT_EQ(controller.result(), c.won ? GamePlayHandler::Result::Won : GamePlayHandler::Result::Lost);
    std::vector<std::string> states;
    for (const auto& e : game.Events("enemy")) states.push_back(e["state"]);
    EXPECT_EQ(std::count(states.begin(), states.end(), "caught"), c.won ? 0 : 1);
    // One reward, and the win recorded only when won.
    const int earned = game.gameData().Coins - coinsBefore;
    EXPECT_TRUE(c.won ? earned >= 30 && earned <= 39 : earned >= 5 && earned <= 9) << earned;
    EXPECT_EQ(game.gameData().LevelCompleted, c.won ? c.level + 1 : c.level);
    const std::vector<std::string> hooks = game.Hooks();
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "CompleteStart"), c.won ? 1 : 0);
    EXPECT_EQ(std::count(hooks.begin(), hooks.end(), "FailStart"), c.won ? 0 : 1);
  }
}

}  // namespace
