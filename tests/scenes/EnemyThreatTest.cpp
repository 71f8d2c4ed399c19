// The enemy on the story's way, in the real gameplay scene: a player who walks straight to level 2's
// doors meets him, the walkthrough that waits for him never does, and in level 4 he comes into the
// bedroom while the player hidden in the closet is safe. Also the script's `wait until` lines.

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/RunOptions.h"
#include "app/Script.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

// The walkthrough without its waits for him: a player who goes straight for each goal.
Walkthrough Straight(const Walkthrough& steps) {
  Walkthrough straight;
  // The remaining steps keep their order and run on without the pauses; the caller's walkthrough
  // is left unchanged.
  std::copy_if(steps.begin(), steps.end(), std::back_inserter(straight), [](const WalkStep& s) {
    return s.kind != WalkStep::Kind::EnemyNear && s.kind != WalkStep::Kind::EnemyFar;
  });
  return straight;
}

// Goes through the handler's instance, so it may only be called with a level open.
bool Caught() { return GamePlayHandler::instance->PlayerToShowAnimation->activeSelf(); }

// Neither covers a run that reached its time limit as well as one whose script stopped with an
// error.
enum class Outcome { Completed, Caught, Neither };

// Plays level 2 from a fresh folder after standing still `delay` seconds, as seed `seed` would.
Outcome PlayLevel2(std::uint64_t seed, double delay, const Walkthrough& steps) {
  TempFolder folder;
  GameHarness game(folder.Path(), seed);
  game.OpenLevel(2);
  SkipOpening(game);
  game.Seconds(delay);
  // The delay has already been spent above, so the wait that leads the script is zero.
  Walkthrough waited{walk::Wait(0)};
  walk::Append(waited, steps);
  std::ostringstream out;
  ScriptRunner runner(WalkthroughScript(waited), out);
  runner.SetControls(game.app().controls());
  // The end conditions are tested before the script gets its turn, so it gives no more input once
  // he has caught the player or the panel is up. A timeout is not checked here; it comes out as
  // Neither below.
  StepUntil(game, 80, [&] {
    if (Caught() || Shown(game, hud::kCompletePanel) || runner.error()) return true;
    runner.BeforeFrame(game.engine());
    return false;
  });
  // The message is only evaluated when the check fails, so the error is read only when there is
  // one.
  EXPECT_FALSE(runner.error()) << *runner.error();
  // Capture is looked at first, so it wins should the complete panel be showing too.
  if (Caught()) return Outcome::Caught;
  return Shown(game, hud::kCompletePanel) ? Outcome::Completed : Outcome::Neither;
}

// Each seed sets off a second later than the one before.
double DelayOf(std::uint64_t seed) { return static_cast<double>(seed); }

TEST(EnemyThreat, GoingStraightForLevel2sDoorsMeetsHimInSomeOfTenRuns) {
  const Walkthrough straight = Straight(*WalkthroughOf(2));
  // Guards the comparison: if the walkthrough had no waits to remove, both kinds of run would be
  // the same and the count would prove nothing.
  ASSERT_LT(straight.size(), WalkthroughOf(2)->size()) << "the walkthrough waits for him";
  int caught = 0;
  // The comparison adds 1 for a capture and 0 otherwise. Seeds 0 to 9 also set off after 0 to 9
  // seconds.
  for (std::uint64_t seed = 0; seed < 10; ++seed)
    caught += PlayLevel2(seed, DelayOf(seed), straight) == Outcome::Caught;
  std::cout << "[ measure ] straight for the doors: caught in " << caught << " of 10 runs\n";
  EXPECT_GE(caught, 1);
}

// Uses the same seeds and delays as the straight runs, so only the waits differ. Completion is
// demanded, so a run that merely times out fails as well.
TEST(EnemyThreat, Level2sWalkthroughWaitsForHimAndIsNeverCaught) {
  for (std::uint64_t seed = 0; seed < 10; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    EXPECT_EQ(PlayLevel2(seed, DelayOf(seed), *WalkthroughOf(2)), Outcome::Completed);
  }
}

TEST(EnemyThreat, Level4HeComesIntoTheBedroomAndThePlayerInTheClosetIsSafe) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(4);
  SkipOpening(game);
  const engine::GameObject& enemy = *GamePlayHandler::instance->Enemy;
  std::ostringstream out;
  ScriptRunner runner(WalkthroughScript(*WalkthroughOf(4)), out);
  runner.SetControls(game.app().controls());
  bool warned = false;
  float deepest = -100;  // how far east he came, after the objective said he was coming
  ASSERT_TRUE(StepUntil(game, 60, [&] {
    if (Caught() || Shown(game, hud::kCompletePanel) || runner.error()) return true;
    // The flag stays set once the objective has been seen, and his position counts only from then
    // on. Without the warning the depth stays at -100 and the last check fails.
    for (const auto& e : game.Events("objective")) warned |= e["text"] == "Quickly Hide In Closet, He Is Coming";
    if (warned) deepest = std::max(deepest, enemy.transform().position().x);
    runner.BeforeFrame(game.engine());
    return false;
  }));
  ASSERT_FALSE(runner.error()) << *runner.error();
  // The loop above also ends on a capture, so its success alone does not show that the player got
  // through.
  EXPECT_FALSE(Caught());
  EXPECT_TRUE(Shown(game, hud::kCompletePanel));
  EXPECT_GT(deepest, 2.0f) << "the bedroom lies east of x = 2";
}

TEST(EnemyThreat, EveryEnemyStateChangeIsTracedWithHisDistance) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(2);
  SkipOpening(game);
  std::ostringstream out;
  // The script's single command walks the player at the enemy himself, so the run is meant to end
  // in a capture.
  ScriptRunner runner({{ScriptCommand::Kind::Walk, "Enemy", 0, 1}}, out);
  runner.SetControls(game.app().controls());
  ASSERT_TRUE(StepUntil(game, 40, [&] {
    if (Caught() || runner.error()) return true;
    runner.BeforeFrame(game.engine());
    return false;
  }));
  std::vector<std::string> states;
  for (const auto& e : game.Events("enemy")) {
    states.push_back(e["state"]);
    // A state change carries his position as three coordinates.
    ASSERT_EQ(e["at"].size(), 3u);
    if (e["state"] == "chase") {
      EXPECT_LE(e["distance"].get<double>(), 4.0);
    } else if (e["state"] == "caught") {
      EXPECT_LT(e["distance"].get<double>(), 2.0);
    }
  }
  // The whole list is compared, so a state traced twice in a row, a missing one or a different
  // order fails.
  EXPECT_EQ(states, (std::vector<std::string>{"patrol", "chase", "caught"}));
}

TEST(EnemyThreat, WaitUntilLinesParseAndBadOnesSayHow) {
  const auto commands = ParseScript(
      "wait until enemy near Levels/Level2/EnemyWaypoints/Point1 1.5\n"
      "wait until enemy far 6\n",
      "t.script");
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].kind, ScriptCommand::Kind::EnemyNear);
  EXPECT_EQ(commands[0].argument, "Levels/Level2/EnemyWaypoints/Point1");
  EXPECT_EQ(commands[0].number, 1.5);
  EXPECT_EQ(commands[1].kind, ScriptCommand::Kind::EnemyFar);
  EXPECT_EQ(commands[1].number, 6);
  // In turn: nothing to wait for, no distance, a negative distance, an unknown relation, and
  // someone other than the enemy.
  for (const char* bad : {"wait until", "wait until enemy near Point1", "wait until enemy far -1",
                          "wait until enemy close 3", "wait until player far 3"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ParseScript(bad, "t.script"), UsageError);
  }
}

TEST(EnemyThreat, WaitUntilHeIsNearAPlaceLetsTheFramesRunUntilHeIs) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(2);
  SkipOpening(game);
  std::ostringstream out;
  const std::string point = content::Waypoint(2, 2);
  ScriptRunner runner(ParseScript("wait until enemy near " + point + " 1\n", "t.script"), out);
  runner.SetControls(game.app().controls());
  // Here the script runs before the check, so the loop stops as soon as the wait is met, before
  // another frame can move him.
  ASSERT_TRUE(StepUntil(game, 40, [&] {
    runner.BeforeFrame(game.engine());
    return runner.finished() || runner.error();
  }));
  ASSERT_FALSE(runner.error()) << *runner.error();
  const glm::vec3 he = GamePlayHandler::instance->Enemy->transform().position();
  const glm::vec3 there = game.Object(point).transform().position();
  // Height is left out: only x and z count. The limit allows 0.05 more than the distance of 1 in
  // the script.
  EXPECT_LE(glm::length(glm::vec2(he.x - there.x, he.z - there.z)), 1.05f);

  // A place that does not exist is reported on the first turn of the script, instead of being
  // waited for without end.
  ScriptRunner lost(ParseScript("wait until enemy near Nowhere 1\n", "t.script"), out);
  lost.BeforeFrame(game.engine());
  ASSERT_TRUE(lost.error());
  EXPECT_NE(lost.error()->find("no such object"), std::string::npos) << *lost.error();
}

}  // namespace
