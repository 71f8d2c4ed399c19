// Level 4 starts fair whether the opening is watched or skipped: a player who stands still has at
// least 8 s before he can be caught, and from the torch's warning the closet is reached before he
// comes, straight or by the walkthrough.

#include <string>

#include <gtest/gtest.h>

#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"

namespace {

using namespace gameplay_steps;

bool Caught() { return GamePlayHandler::instance->PlayerToShowAnimation->activeSelf(); }

// Into level 4 with control handed over, after the whole opening or a skip.
void Start(GameHarness& game, bool watched) {
  game.OpenLevel(4);
  if (watched) {
    ASSERT_TRUE(StepUntil(game, 10, [] { return GamePlayHandler::instance->Player->activeInHierarchy(); }));
  } else {
    SkipOpening(game);
  }
}

TEST(Level4FairStart, StandingStillThePlayerHasEightSecondsWatchedOrSkipped) {
  for (const bool watched : {true, false}) {
    SCOPED_TRACE(watched ? "opening watched" : "opening skipped");
    TempFolder folder;
    GameHarness game(folder.Path());
    Start(game, watched);
    if (watched) {
      ASSERT_GT(game.time(), 3.5) << "the opening plays its 4 s";
    }
    EXPECT_FALSE(StepUntil(game, 8, [] { return Caught(); })) << "caught within 8 s of taking control";
  }
}

TEST(Level4FairStart, FromTheWarningTheClosetIsReachedInTimeWatchedOrSkipped) {
  const Walkthrough straight = [] {
    Walkthrough steps = walk::Use("Levels/Level4/Environment/Torch");
    walk::Append(steps, walk::Use("PlayerEnv/Bedroom/Closet"));
    return steps;
  }();
  for (const bool watched : {true, false}) {
    for (const bool byTheWalkthrough : {false, true}) {
      SCOPED_TRACE(std::string(watched ? "opening watched, " : "opening skipped, ") +
                   (byTheWalkthrough ? "the walkthrough" : "straight for the closet"));
      TempFolder folder;
      GameHarness game(folder.Path());
      Start(game, watched);
      Play(game, byTheWalkthrough ? *WalkthroughOf(4) : straight, 80, [&] { return Caught(); });
      ASSERT_TRUE(StepUntil(game, 10, [&] { return Shown(game, hud::kCompletePanel) || Caught(); }));
      EXPECT_FALSE(Caught());
      EXPECT_TRUE(Shown(game, hud::kCompletePanel));
      bool warned = false;
      for (const auto& e : game.Events("objective")) warned |= e["text"] == "Quickly Hide In Closet, He Is Coming";
      EXPECT_TRUE(warned);
    }
  }
}

}  // namespace
