// The hint pictures' targets and viewpoints in the real gameplay scene, and a headless run's hint:
// every checkpoint with a picture has a target the scene holds, the eye chosen for it stands in
// the open with nothing solid between it and the target, and without a renderer that draws the
// panel keeps the painted placeholder.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "level/GamePlayHandler.h"
#include "platform/physics/PhysicsWorld.h"
#include "scenes/GamePlayHud.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/HintPictures.h"
#include "scenes/World.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"
#include "ui/UIManager.h"

namespace {

using engine::GameObject;

TEST(HintPictures, TheTargetsAreWhatEachTapOfTheWalkthroughLooksAt) {
  const Walkthrough steps{walk::To("A"),     walk::Look("A"), walk::Tap(), walk::Star("S"),
                          walk::Look("B/C"), walk::Wait(1),   walk::Tap(), walk::Click("Canvas/X")};
  EXPECT_EQ(HintTargets(steps), (std::vector<std::string>{"A", "B/C"}));
  EXPECT_TRUE(HintTargets({walk::Star("S")}).empty());
}

TEST(HintPictures, EveryHintHasATargetSeenFromTheOpenWithAClearLineToIt) {
  for (int level = 3; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    testing_support::TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(level);
    game.Frames(2);
    gameplay_steps::SkipOpening(game);
    const Levels& record = GamePlayHandler::instance->levels.at(static_cast<std::size_t>(level));
    const std::vector<std::string> targets = HintTargets(*WalkthroughOf(level));
    ASSERT_GE(targets.size(), record.HintImg.size()) << "a hint picture without a target";
    const engine::PhysicsWorld& physics = *game.engine().physics();
    const glm::vec3 player = GamePlayHandler::instance->Player->transform().position();
    for (std::size_t k = 0; k < record.HintImg.size(); ++k) {
      SCOPED_TRACE("checkpoint " + std::to_string(k) + ": " + targets[k]);
      GameObject& target = game.Object(targets[k]);
      // Areas the level reaches later are shown, as they will be when the hint is bought.
      for (engine::Transform* t = &target.transform(); t; t = t->parent()) t->gameObject().SetActive(true);
      const engine::PictureView view = HintViewOf(game.engine(), target, player);
      const glm::vec3 toTarget = view.target - view.eye;
      const float distance = glm::length(toTarget);
      EXPECT_GT(distance, 0.3f);
      EXPECT_LT(distance, 10.5f);
      EXPECT_GT(view.eye.y, view.target.y) << "the eye looks down on it";
      // From the target out to the eye nothing solid stands in the way; what the target lies in
      // or on (a shelf, a bench) holds the ray's start and does not count, as for the player's look.
      engine::RaycastHit hit;
      EXPECT_FALSE(physics.Raycast(view.target, -toTarget / distance, distance, hit))
          << hit.gameObject->name << " stands between the target and the eye, " << hit.distance << " m from the target";
      // Out in the open: nothing solid straight above or around the eye within a hand's breadth.
      for (const glm::vec3 dir : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)})
        EXPECT_FALSE(physics.Raycast(view.eye, dir, 0.1f, hit)) << "the eye is against " << hit.gameObject->name;
    }
  }
}

TEST(HintPictures, AHeadlessHintKeepsThePaintedPlaceholder) {
  testing_support::TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(3);
  game.Frames(2);
  gameplay_steps::SkipOpening(game);
  game.Click("Canvas/MainPanel/HintButton");
  game.Frames(1);
  game.Click("Canvas/HintPanel/Content/BuyHintButton");
  game.Frames(3);
  ASSERT_TRUE(game.Object(hud::kShowHintPanel).activeInHierarchy());
  const engine::Sprite* shown = UIManager::instance->HintImg->sprite;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name, "hint_level3_cp0");
  EXPECT_EQ(shown->picture, nullptr) << "nothing draws headless, so nothing replaces the placeholder";
}

// Level 7's diary lies in the shop, behind the street's door: a hint bought between the door and
// the shop shown must wait for the shop, or it shows the diary against nothing.
TEST(HintPictures, AHintWaitsForItsTargetsAreaToBeShown) {
  testing_support::TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(7);
  game.Frames(2);
  gameplay_steps::SkipOpening(game);
  game.gameData().Coins = 100;
  const auto buyHint = [&game] {
    game.Click("Canvas/MainPanel/HintButton");
    game.Frames(1);
    game.Click("Canvas/HintPanel/Content/BuyHintButton");
    game.Frames(3);
    EXPECT_TRUE(game.Object(hud::kShowHintPanel).activeInHierarchy());
  };
  const auto& pictures = *game.Object(hud::kShowHintPanel).GetComponent<HintPictures>();
  gameplay_steps::Play(game, *WalkthroughOf(7), 60, [] { return GamePlayHandler::instance->CheckPoint == 1; });
  ASSERT_FALSE(game.Object(world::kShop).activeInHierarchy()) << "still on the street";
  buyHint();
  EXPECT_FALSE(pictures.Taken(1)) << "taken with the shop not shown";
  game.Click("Canvas/ShowHintPanel/Content/CloseButton");
  ASSERT_TRUE(gameplay_steps::StepUntil(game, 5, [&game] { return game.Object(world::kShop).activeInHierarchy(); }));
  game.Frames(2);
  buyHint();
  EXPECT_TRUE(pictures.Taken(1)) << "taken once the player is in the shop";
}

}  // namespace
