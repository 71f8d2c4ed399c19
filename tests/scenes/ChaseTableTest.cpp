// A fair chase, on the street of level 5: the moment he starts chasing is marked (the view's
// edge pulses red, the view jolts unless reduced motion is asked for), and a player who stops at
// that cue, turns and runs (Shift) gets away when the turn is quick, and is caught when it is slow.

#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "core/PlayerSettings.h"
#include "level/ChaseCue.h"
#include "level/EnemyWandering.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavMeshAgent.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;

enum class Outcome { Escaped, Caught, Neither };

struct Chase {
  Outcome outcome = Outcome::Neither;
  bool vignetteAtCue = false;
  float viewMovedAtCue = 0;  // metres the view stood off its resting place just after the cue
};

EnemyWandering& Him() { return *GamePlayHandler::instance->Enemy->GetComponent<EnemyWandering>(); }
engine::GameObject& Player() { return *GamePlayHandler::instance->Player; }
bool Caught() { return GamePlayHandler::instance->PlayerToShowAnimation->activeSelf(); }

// On the road facing east with him `gap` metres ahead; the player walks at him until the cue,
// stops, turns after `reaction` seconds and runs west with Shift held, for at most 10 s.
Chase RunFromHim(float gap, double reaction, bool reducedMotion) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.engine().services().store.SetInt(settings::kReducedMotion.key, reducedMotion ? 1 : 0);
  game.OpenLevel(5);
  SkipOpening(game);
  game.Object(world::kShop).SetActive(false);
  game.Object(world::kStreet).SetActive(true);
  Player().SetActive(false);
  Player().transform().SetPosition(content::OnStreet(8, actors::kPlayerCentreHeight, 0));
  Player().SetActive(true);
  GamePlayHandler::instance->Enemy->GetComponent<engine::NavMeshAgent>()->Warp(content::OnStreet(8 + gap, 0, 0));
  game.Frames(1);
  auto& walker = *Player().GetComponent<engine::FirstPersonController>();
  walker.LookAt(content::OnStreet(30, actors::kPlayerCentreHeight, 0));
  const glm::vec3 rest = walker.view()->localPosition;
  Chase chase;
  walker.SetMoveInput({0, 1});
  if (!StepUntil(game, 10, [] { return Him().currentState == EnemyWandering::EnemyStates::Chasing; })) return chase;
  walker.SetMoveInput({0, 0});
  game.Frames(3);
  chase.vignetteAtCue = Shown(game, "Canvas/ChaseVignette");
  chase.viewMovedAtCue = glm::distance(walker.view()->localPosition, rest);
  game.Seconds(reaction - 3.0 / 60);
  walker.AddLook(180, 0);
  walker.SetMoveInput({0, 1});
  walker.SetRunInput(true);
  StepUntil(game, 10, [&] { return Caught() || Him().currentState == EnemyWandering::EnemyStates::Patrolling; });
  if (Caught()) {
    chase.outcome = Outcome::Caught;
  } else if (Him().currentState == EnemyWandering::EnemyStates::Patrolling) {
    chase.outcome = Outcome::Escaped;
  }
  walker.SetMoveInput({0, 0});
  walker.SetRunInput(false);
  return chase;
}

TEST(ChaseTable, APlayerWhoTurnsAndRunsAtTheCueFromFourMetresGetsAway) {
  const struct {
    double reaction;  // seconds from the cue to running
    Outcome expected;
  } starts[] = {{0.2, Outcome::Escaped}, {0.4, Outcome::Escaped}, {0.9, Outcome::Caught}};
  for (const auto& start : starts) {
    SCOPED_TRACE("turning " + std::to_string(start.reaction) + " s after the cue");
    const Chase chase = RunFromHim(6, start.reaction, false);
    std::cout << "[ measure ] turned " << start.reaction << " s after the cue: "
              << (chase.outcome == Outcome::Escaped  ? "got away"
                  : chase.outcome == Outcome::Caught ? "caught"
                                                     : "neither")
              << "\n";
    EXPECT_TRUE(chase.vignetteAtCue) << "the edge pulses the moment he starts chasing";
    EXPECT_GT(chase.viewMovedAtCue, 0.001f) << "and the view jolts";
    EXPECT_EQ(chase.outcome, start.expected);
  }
}

TEST(ChaseTable, ReducedMotionKeepsThePulseAndDropsTheJolt) {
  const Chase chase = RunFromHim(6, 0.2, true);
  EXPECT_TRUE(chase.vignetteAtCue);
  EXPECT_LT(chase.viewMovedAtCue, 1e-5f);
  EXPECT_EQ(chase.outcome, Outcome::Escaped);
}

}  // namespace
