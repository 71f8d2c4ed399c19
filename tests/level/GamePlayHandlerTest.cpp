// The gameplay controller: level set-up, the opening and closing cut-scenes, the hand-over to the
// player, the enemy's end, the star effect and the recording of a won level.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "level/EnemyWandering.h"
#include "platform/animation/Animator.h"
#include "support/MiniGameplay.h"

namespace gameplay_test {
namespace {

using engine::testing_engine::EngineFixture;

class WinLevelTest : public EngineFixture {};

// WinLevel is called on a bare controller with its own data, without a level scene. Stars are
// stored only when the new count beats the old one, and progress becomes the larger of its old
// value and the level plus one.
TEST_F(WinLevelTest, KeepsTheBestStarsGrowsTheTotalByTheNewCountAndNeverLowersProgress) {
  struct Case {
    const char* what;
    std::vector<int> storedStars;
    int levelCompleted, level, collected;
    int expectedStars, expectedTotalGrowth, expectedCompleted;
  };
  // The total grows by the full new count, not by the improvement: going from 1 star to 3 adds 3.
  // Equal or worse counts add 0. For progress, winning level 2 with 7 completed keeps 7, while
  // winning level 9 gives 10.
  const std::vector<Case> cases = {
      {"first finish with one star", std::vector<int>(10, 0), 0, 0, 1, 1, 1, 1},
      {"a better replay adds its whole count", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0, 3, 3, 3, 1},
      {"an equal count changes nothing", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, 3, 2, 2, 2, 0, 3},
      {"a worse count changes nothing", {0, 0, 3, 0, 0, 0, 0, 0, 0, 0}, 3, 2, 1, 3, 0, 3},
      {"no stars still unlocks the next level", std::vector<int>(10, 0), 4, 4, 0, 0, 0, 5},
      {"an earlier level does not lower progress", std::vector<int>(10, 0), 7, 2, 2, 2, 2, 7},
      {"the last level", std::vector<int>(10, 0), 9, 9, 3, 3, 3, 10},
      {"a record without star entries is filled up", {}, 5, 5, 2, 2, 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameData data;
    data.LevelStars = c.storedStars;
    data.LevelCompleted = c.levelCompleted;
    // A total that is not zero shows that WinLevel adds to it and does not overwrite it.
    data.TotalStars = 10;
    auto& controller =
        eng.CreateObject(c.what).AddComponent<GamePlayHandler>([&](GamePlayHandler& g) { g.Gdata = &data; });
    controller.StarsCollected = c.collected;
    controller.WinLevel(c.level);
    // Stops the test before the index below when the empty star list was not extended far enough
    // for this level.
    ASSERT_GT(data.LevelStars.size(), static_cast<std::size_t>(c.level));
    EXPECT_EQ(data.LevelStars[static_cast<std::size_t>(c.level)], c.expectedStars);
    EXPECT_EQ(data.TotalStars - 10, c.expectedTotalGrowth);
    EXPECT_EQ(data.LevelCompleted, c.expectedCompleted);
    // The controller points at this pass's local data, so it is destroyed, and a frame run, before
    // that data goes out of scope.
    eng.Destroy(controller.gameObject());
    Frames(1);
  }
}

class GamePlayHandlerTest : public MiniGameplay {};

// Level 3 has no opening camera here, so a single frame has to cover both the set-up and the
// hand-over to the player.
TEST_F(GamePlayHandlerTest, StartUpActivatesTheLevelSpawnsItsStarsAndHandsOverWithoutAnOpeningCamera) {
  Build(3);
  Frames(1);
  const Levels& level = Level(3);
  EXPECT_TRUE(level.LevelHandler->activeSelf());
  EXPECT_TRUE(level.Environment->activeSelf());
  EXPECT_FALSE(Level(2).LevelHandler->activeSelf());
  EXPECT_TRUE(GameManager::instance->FromGamePlay);
  EXPECT_EQ(gameplay->layer_mask, engine::LayerBit(GameLayer::Interactable));

  std::vector<glm::vec3> stars;
  // Spawned stars are scene roots named after their template. They must come in the same order as
  // the markers under the level's Star object, because positions are compared index by index.
  for (GameObject* root : eng.Roots())
    if (root->name == "Star(Clone)") stars.push_back(root->transform().position());
  ASSERT_EQ(stars.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(stars[i], level.Star->transform().GetChild(i).position());

  // Play begins at once: the player stands at the level's start, the timer runs, the HUD is up.
  EXPECT_TRUE(player->activeSelf());
  EXPECT_EQ(player->transform().position(), level.PlayerPos->position());
  EXPECT_TRUE(timer->activeSelf());
  EXPECT_FALSE(hud->SkipBtn->gameObject().activeSelf());
  EXPECT_TRUE(hud->MainPanel->activeSelf());
  EXPECT_FALSE(hud->ObjectivePanelStart->activeSelf());

  const auto music = trace->Events("music");
  ASSERT_FALSE(music.empty());
  // The last music event is the one checked, so music started earlier during set-up does not
  // matter.
  EXPECT_EQ(music.back()["clip"], "GamePlay");
  EXPECT_EQ(music.back()["action"], "play");
  const auto hooks = trace->Events("hook");
  ASSERT_FALSE(hooks.empty());
  EXPECT_EQ(hooks.back()["name"], "GameplayStart");
}

// Levels 0 and 1 leave the enemy as the scene has it, 2 to 5 show it and 6 to 9 hide it. Both
// starting states are tried, since with one alone a level that leaves the enemy as it is could not
// be told from one that sets it.
TEST_F(GamePlayHandlerTest, TheEnemyIsShownOrHiddenByLevel) {
  enum Rule { Kept, Shown, Hidden };
  const Rule rules[] = {Kept, Kept, Shown, Shown, Shown, Shown, Hidden, Hidden, Hidden, Hidden};
  for (int n = 0; n < 10; ++n) {
    for (const bool activeInScene : {false, true}) {
      SCOPED_TRACE("level " + std::to_string(n) + (activeInScene ? ", shown in the scene" : ", hidden in the scene"));
      // Twenty scenes are built in one test, so the previous one is removed before the next Build.
      eng.DestroySceneObjects();
      Build(n, [&](GamePlayHandler& g) { g.Enemy->SetActive(activeInScene); });
      Frames(1);
      const bool expected = rules[n] == Kept ? activeInScene : rules[n] == Shown;
      EXPECT_EQ(enemy->activeSelf(), expected);
    }
  }
}

class OpeningCutSceneTest : public MiniGameplay {
 protected:
  GameObject* openingCam = nullptr;
  // The camera starts inactive and is put in the level record while the scene is being built, so
  // the controller finds it in the first frame and has to switch it on itself.
  void SetUp() override {
    Build(0, [&](GamePlayHandler& g) {
      openingCam = &eng.CreateObject("Level0StartCutCam");
      openingCam->SetActive(false);
      // The controller takes the length of the cut-scene from this director: cutcamtime is
      // expected to read the same 2 seconds.
      openingCam->AddComponent<engine::PlayableDirector>([](engine::PlayableDirector& d) { d.duration = 2.0; });
      g.levels[0].StartCutCam = openingCam;
    });
    Frames(1);
  }
};

TEST_F(OpeningCutSceneTest, PlaysForItsTimelinesDurationThenHandsOver) {
  EXPECT_TRUE(openingCam->activeSelf());
  EXPECT_FLOAT_EQ(gameplay->cutcamtime, 2.0f);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_TRUE(hud->ObjectivePanelStart->activeSelf());
  // Stopping one frame short and then on the mark ties the hand-over to the frame that reaches 2
  // s, neither earlier nor later.
  RunUntilTime(2.0 - kFrame);
  EXPECT_FALSE(player->activeSelf());
  RunUntilTime(2.0);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(openingCam->activeSelf());
  EXPECT_TRUE(timer->activeSelf());
  EXPECT_FALSE(hud->ObjectivePanelStart->activeSelf());
  EXPECT_TRUE(hud->MainPanel->activeSelf());
}

TEST_F(OpeningCutSceneTest, SkippingHandsOverOnceAtTheSkip) {
  RunUntilTime(0.5);
  gameplay->SkipCutCam();
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(openingCam->activeSelf());
  // The pending routine is gone: the player is not placed back at the start when it would have ended.
  player->transform().SetPosition({5, 1, 5});
  // Runs well past the 2 s at which the unskipped cut-scene would have ended.
  RunUntilTime(3.0);
  EXPECT_EQ(player->transform().position(), glm::vec3(5, 1, 5));
  int closings = 0;
  // Each matching event adds one. A second hand-over would close the objective panel again and
  // bring the count to 2.
  for (const auto& e : trace->Events("panel")) closings += e["name"] == "ObjectivePanelStart" && e["open"] == false;
  EXPECT_EQ(closings, 1);
}

// The 3 seconds come from the closing camera's timeline in the shared scene. Progress is recorded
// as well: finishing level 2 leaves 3 levels completed.
TEST_F(GamePlayHandlerTest, TheClosingCutScenePlaysItsTimelineThenOpensTheCompletePanel) {
  Build(2);
  Frames(1);
  gameplay->StartEndCutCam();
  // Read in the same frame as the call, so the difference below is the whole length of the
  // closing.
  const double started = eng.time().time;
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(hud->MainPanel->activeSelf());
  EXPECT_TRUE(Level(2).EndCutCam->activeSelf());
  EXPECT_FLOAT_EQ(gameplay->cutcamtime, 3.0f);
  EXPECT_NEAR(UntilComplete(5) - started, 3.0, 1e-6);
  EXPECT_EQ(data.LevelCompleted, 3);
}

// Level 9 skips its closing camera. The panel is up as soon as the call returns, with no frame run
// in between.
TEST_F(GamePlayHandlerTest, LevelNineOpensTheCompletePanelAsTheClosingStarts) {
  Build(9);
  Frames(1);
  gameplay->StartEndCutCam();
  EXPECT_TRUE(CompletePanelShown());
  EXPECT_FALSE(Level(9).EndCutCam->activeSelf());
  EXPECT_FALSE(player->activeSelf());
}

TEST_F(GamePlayHandlerTest, AShotEnemyStopsAndFallsAndTheLevelEndsFiveSecondsLater) {
  Build(0, [&](GamePlayHandler&) {
    enemy->AddComponent<engine::Animator>();
    // Set beforehand so that the check below shows EnemyDead clearing it.
    enemy->AddComponent<EnemyWandering>([](EnemyWandering& w) { w.chk1 = true; });
  });
  Frames(1);
  gameplay->EnemyDead();
  const double shot = eng.time().time;
  auto* wandering = enemy->GetComponent<EnemyWandering>();
  EXPECT_FALSE(wandering->chk);
  EXPECT_FALSE(wandering->chk1);
  EXPECT_FALSE(wandering->enabled());
  EXPECT_EQ(enemy->GetComponent<engine::Animator>()->state(), "Dead");
  // One frame before the five seconds are up the player is still in play. The closing then adds
  // its own 3 s timeline, so the panel opens 8 s after the shot.
  RunUntilTime(shot + 5.0 - kFrame);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_NEAR(UntilComplete(10) - shot, 5.0 + 3.0, 1e-6);
}

// Both calls share one field for the current effect, and each schedules a removal 2 s later that
// acts on whatever the field holds at that moment.
TEST_F(GamePlayHandlerTest, AStarEffectsRemovalTakesWhicheverEffectWasSpawnedLast) {
  Build(0);
  Frames(1);
  player->transform().SetPosition({1, 2, 3});
  const double t0 = eng.time().time;
  gameplay->InstantiateStarParticle();
  ASSERT_NE(gameplay->InstantiatedStarParticle, nullptr);
  EXPECT_EQ(gameplay->InstantiatedStarParticle->transform().position(), glm::vec3(1, 2, 3));
  // The handles turn false when their object is destroyed, which a plain pointer copied from the
  // field could not show.
  const engine::Ref<GameObject> first(gameplay->InstantiatedStarParticle);
  RunUntilTime(t0 + 1.0);
  gameplay->InstantiateStarParticle();
  const engine::Ref<GameObject> second(gameplay->InstantiatedStarParticle);

  RunUntilTime(t0 + 2.0 - kFrame);
  EXPECT_TRUE(first && second);
  // The first call's removal comes due and takes the effect held now: the second one.
  RunUntilTime(t0 + 2.0);
  EXPECT_FALSE(second);
  EXPECT_TRUE(first);
  EXPECT_EQ(gameplay->InstantiatedStarParticle, nullptr);
  // The second call's removal was due at t0 + 3. By then the field was already null, so it took
  // nothing and the first effect is still there.
  RunUntilTime(t0 + 4.0);
  EXPECT_TRUE(first);
}

}  // namespace
}  // namespace gameplay_test
