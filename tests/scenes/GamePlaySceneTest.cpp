// The gameplay scene as the game loads it (through the real loading screen), its level records,
// and every level played in process by its walkthrough.

#include <chrono>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>

#include "core/GameLayers.h"
#include "core/GameManager.h"
#include "level/GamePlayHandler.h"
#include "level/Level5Handler.h"
#include "level/Level6Handler.h"
#include "level/Level7Handler.h"
#include "level/Level8Handler.h"
#include "level/Level9Handler.h"
#include "platform/animation/PlayableDirector.h"
#include "platform/core/Services.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

using namespace gameplay_steps;

// The expected shape of one level, held against two sources: the loaded record must have exactly
// these numbers of Interactable and PickAble objects, and a played walkthrough must raise exactly
// these checkpoints. kUses is indexed by level number, so a row's position matters: kUses[6] asks
// for two of each kind and checkpoints 0, 1, 2, 3.
struct LevelUse {
  std::size_t interactables;
  std::size_t pickAbles;
  std::vector<int> checkpoints;  // in the order the walkthrough runs them
};
// What each level's script and walkthrough use.
const LevelUse kUses[10] = {{1, 1, {0, 1}}, {1, 1, {0, 1}},       {2, 0, {0, 1}}, {1, 1, {0, 1}}, {1, 1, {0, 1}},
                            {2, 0, {0, 1}}, {2, 2, {0, 1, 2, 3}}, {1, 1, {0, 1}}, {2, 0, {0, 1}}, {2, 1, {0, 1, 2}}};

// The ASSERT lines here leave only this helper, not the calling test, so a missing camera is
// reported and the remaining checks of the level still run. The playing flag is what activeSelf
// must return at the moment of the call; it is true just for the opening camera of the level that
// was opened.
void ExpectCutCamera(const engine::GameObject* camera, const std::string& what, bool playing = false) {
  ASSERT_NE(camera, nullptr) << what;
  EXPECT_EQ(camera->activeSelf(), playing) << what;
  const auto* lens = camera->GetComponent<engine::Camera>();
  ASSERT_NE(lens, nullptr) << what;
  EXPECT_GT(lens->depth, actors::kPlayerCameraDepth) << what << " must win over the player's view";
  const auto* director = camera->GetComponent<engine::PlayableDirector>();
  ASSERT_NE(director, nullptr) << what;
  EXPECT_GE(director->duration, 3.0) << what;
  EXPECT_LE(director->duration, 5.0) << what;
  // A single keyframe would hold the view still, so a camera move needs at least two.
  EXPECT_GE(director->keyframes.size(), 2u) << what;
}

void ExpectHidden(const engine::GameObject* object, const std::string& what) {
  ASSERT_NE(object, nullptr) << what;
  EXPECT_FALSE(object->activeSelf()) << what << " waits for the story";
}

// The meter's image with the text on its first child.
void ExpectMeter(const engine::Image* meter) {
  // Both ASSERT lines guard what follows them: the meter is dereferenced on the next line, and
  // GetChild(0) needs a first child to return.
  ASSERT_NE(meter, nullptr);
  ExpectHidden(&meter->gameObject(), "the distance meter");
  ASSERT_GE(meter->transform().childCount(), 1u);
  EXPECT_NE(meter->transform().GetChild(0).gameObject().GetComponent<engine::Text>(), nullptr);
}

// The scene references each later level's script needs, all set and waiting.
void ExpectLaterScriptWired(const Levels& record, int n) {
  // The caller has already asserted that LevelHandler is set. The object must carry the script
  // class that matches n, because each case dereferences the component it asks for. Levels below 5
  // fall to the default case and get no extra checks.
  engine::GameObject& script = *record.LevelHandler;
  switch (n) {
    case 5: {
      const auto& h = *script.GetComponent<Level5Handler>();
      ASSERT_NE(h.Door, nullptr);
      EXPECT_TRUE(h.Door->activeSelf()) << "hidden by the script when the level starts";
      ExpectHidden(h.TriggerGoOutside, "the way out");
      ExpectMeter(h.DistanceImg);
      break;
    }
    case 6: {
      const auto& h = *script.GetComponent<Level6Handler>();
      ExpectHidden(h.TriggerGoOutside, "the way out");
      ExpectMeter(h.DistanceImg);
      break;
    }
    case 7: {
      const auto& h = *script.GetComponent<Level7Handler>();
      ExpectHidden(h.TriggerGoInside, "the way in");
      ExpectMeter(h.DistanceImg);
      break;
    }
    case 8: {
      const auto& h = *script.GetComponent<Level8Handler>();
      ExpectHidden(h.PlayerFuel, "the fuel in hand");
      ExpectHidden(h.FuelParticle, "the fumes");
      break;
    }
    case 9: {
      const auto& h = *script.GetComponent<Level9Handler>();
      ExpectHidden(h.PlayerMatchBox, "the match box in hand");
      ExpectHidden(h.PlayerGun, "the gun in hand");
      ASSERT_NE(h.ShootButton, nullptr);
      ExpectHidden(&h.ShootButton->gameObject(), "the shoot button");
      // The click action has to be attached in the loaded scene already, since level 9's script
      // object is still inactive when this runs with level 0 open.
      EXPECT_FALSE(h.ShootButton->gameObject().GetComponent<engine::Button>()->onClick.empty());
      // These effects are prefabs, not objects standing in the scene, so there is no active flag
      // to look at; what can be checked is that each has a build function. The name in the message
      // tells which of the three lacks one.
      for (const engine::Prefab* effect : {&h.FireParticle, &h.GunFireParticle, &h.GunFireParticleHit})
        EXPECT_TRUE(effect->build) << effect->name;
      for (const engine::Transform* spot : {h.NewPos, h.PositionForGunFire, h.EnemyPos}) EXPECT_NE(spot, nullptr);
      // The comparison is by address, so the muzzle must be a direct child of the very gun object
      // the script holds; a muzzle nested one level deeper would fail.
      EXPECT_EQ(&h.PositionForGunFire->parent()->gameObject(), h.PlayerGun) << "the muzzle moves with the gun";
      break;
    }
    default: break;
  }
}

}  // namespace

// Opens level 0 and inspects all ten records in that one loaded scene, without playing. The
// expectations lean on that choice: level 0's opening camera, script and environment must be
// active and those of the other nine inactive. Opening another level here would mean changing each
// comparison with n == 0.
TEST(GamePlayScene, LoadsWithEveryLevelRecordComplete) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(0);
  ASSERT_TRUE(GamePlayHandler::instance);
  const GamePlayHandler& controller = *GamePlayHandler::instance;
  // This has to stop the test when it fails, because the loop below uses the same index for kUses,
  // which has ten rows.
  ASSERT_EQ(controller.levels.size(), 10u);
  for (std::size_t n = 0; n < controller.levels.size(); ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    const Levels& record = controller.levels[n];
    ASSERT_NE(record.PlayerPos, nullptr);
    ASSERT_NE(record.LevelHandler, nullptr);
    ASSERT_NE(record.Environment, nullptr);
    ASSERT_NE(record.Star, nullptr);
    EXPECT_EQ(record.Star->transform().childCount(), 3u);
    EXPECT_FALSE(record.ObjectiveText.empty());
    EXPECT_FALSE(record.InfoText.empty());
    EXPECT_GT(record.LevelTime, 0);
    EXPECT_GE(record.HintImg.size(), 2u);
    for (const engine::Sprite* hint : record.HintImg) EXPECT_NE(hint, nullptr);
    ExpectCutCamera(record.StartCutCam, "opening camera", n == 0);
    if (n == 9) ExpectCutCamera(record.DuringCutCam, "mid-level camera");
    // Level 5 opens the complete panel at home, level 9 after the shot: neither has a closing scene.
    if (n == 5 || n == 9) {
      EXPECT_EQ(record.EndCutCam, nullptr);
    } else {
      ExpectCutCamera(record.EndCutCam, "closing camera");
    }
    // Only the selected level's script and environment are awake.
    EXPECT_EQ(record.LevelHandler->activeSelf(), n == 0);
    EXPECT_EQ(record.Environment->activeSelf(), n == 0);
    // In levels 2 to 5 the enemy needs a full set of waypoints; for the other levels nothing is
    // demanded of the list.
    const bool patrols = n >= 2 && n <= 5;
    if (patrols) {
      EXPECT_EQ(record.EnemyWaypoints.size(), static_cast<std::size_t>(actors::kEnemyWaypointCount));
    }
    const LevelUse& use = kUses[n];
    // The script is looked up by its class name built from the index, for example Level7Handler
    // for n = 7, so one line serves ten different types and also catches a script attached to the
    // wrong level.
    EXPECT_NE(record.LevelHandler->FindBehaviour("Level" + std::to_string(n) + "Handler"), nullptr);
    // The number of hints follows the number of checkpoints, up to four. Level 6 with four
    // checkpoints needs four hints, level 9 with three needs three, and the others with two are
    // already covered by the minimum of two above.
    EXPECT_GE(record.HintImg.size(), std::min<std::size_t>(use.checkpoints.size(), 4)) << "a hint for every step";
    ASSERT_EQ(record.Interactable.size(), use.interactables);
    ASSERT_EQ(record.PickAble.size(), use.pickAbles);
    for (const engine::GameObject* object : record.Interactable) {
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->tag, "Untagged") << object->Path() << " waits for its checkpoint";
    }
    for (const engine::Ref<engine::GameObject>& picked : record.PickAble) {
      const engine::GameObject* object = picked.Get();
      ASSERT_NE(object, nullptr);
      // Level 9's gun lies plain until the fire is lit.
      const bool pickAble = n != 9;
      EXPECT_EQ(object->tag, pickAble ? "PickAble" : "Untagged") << object->Path();
      EXPECT_EQ(object->layer, pickAble ? GameLayer::Interactable : engine::Layer::Default) << object->Path();
    }
    ExpectLaterScriptWired(record, static_cast<int>(n));
    const auto walkthrough = WalkthroughOf(static_cast<int>(n));
    ASSERT_TRUE(walkthrough);
    // Paths are resolved for each level while only level 0 is awake, so the lookup also has to
    // find objects that belong to sleeping levels. Steps with an empty path name no object and are
    // passed over.
    for (const WalkStep& step : *walkthrough) {
      if (!step.path.empty()) {
        EXPECT_NE(game.engine().FindByPath(step.path), nullptr) << step.path;
      }
    }
  }
  // Level 1 unlocks with a falling lock whose second child turns.
  const engine::GameObject& lock = *controller.levels[1].Interactable[0];
  EXPECT_NE(lock.GetComponent<engine::Rigidbody>(), nullptr);
  EXPECT_GE(lock.transform().childCount(), 2u);

  // The player, the enemy and the HUD the level scripts reach.
  ASSERT_NE(controller.Player, nullptr);
  EXPECT_EQ(controller.Player->tag, "Player");
  EXPECT_EQ(controller.Player->layer, GameLayer::Player);
  // The opening is deliberately not skipped in this test, so the player object is still inactive
  // here and the skip button is still on screen further down.
  EXPECT_FALSE(controller.Player->activeSelf()) << "control is handed over after the opening";
  EXPECT_NE(controller.Player->transform().GetChild(0).gameObject().GetComponent<engine::Camera>(), nullptr);
  ASSERT_NE(controller.Enemy, nullptr);
  EXPECT_EQ(controller.Enemy->tag, "Enemy");
  EXPECT_FALSE(controller.Enemy->activeSelf()) << "level 0 keeps him away";
  ASSERT_TRUE(UIManager::instance);
  const UIManager& hud = *UIManager::instance;
  // The fields have different pointer types, so they are cast to a common one to share a single
  // list. A new HUD reference has to be added here by hand to be checked.
  for (const void* field : {static_cast<const void*>(hud.MainPanel), static_cast<const void*>(hud.LevelCompletePanel),
                            static_cast<const void*>(hud.PausePanel), static_cast<const void*>(hud.LevelFailed),
                            static_cast<const void*>(hud.ObjectivePanelStart), static_cast<const void*>(hud.HintPanel),
                            static_cast<const void*>(hud.WatchVideoPanel), static_cast<const void*>(hud.ShowHintPanel),
                            static_cast<const void*>(hud.Crosshair), static_cast<const void*>(hud.FadedImage),
                            static_cast<const void*>(hud.HintImg), static_cast<const void*>(hud.HintBtn),
                            static_cast<const void*>(hud.SkipBtn), static_cast<const void*>(hud.InfoUpdate),
                            static_cast<const void*>(hud.CoinText), static_cast<const void*>(hud.TimeText),
                            static_cast<const void*>(hud.ObjectiveStartText),
                            static_cast<const void*>(hud.ScoreWinText), static_cast<const void*>(hud.ScoreLoseText)})
    EXPECT_NE(field, nullptr);
  EXPECT_EQ(game.TextAt("Canvas/ObjectivePanel/Content/ObjectiveText"), controller.levels[0].ObjectiveText);
  EXPECT_TRUE(Shown(game, hud::kSkipButton));
  EXPECT_FALSE(Shown(game, hud::kUseButton)) << "the use button shows when play starts";
}

TEST(GamePlayScene, TapLookAndWalkRefusalsNameTheProblem) {
  using Kind = ScriptCommand::Kind;
  struct Case {
    bool inControl;
    ScriptCommand command;
    const char* named;
  };
  const Case cases[] = {
      {false, {Kind::Tap, {}, 0, 3}, "not in control"},
      {false, {Kind::Look, "PlayerEnv/LivingRoom/Sofa", 0, 3}, "not in control"},
      {true, {Kind::Walk, "OutsideEnv/Road", 0, 3}, "no path"},  // the street is not reachable from the house
      {true, {Kind::Walk, "PlayerEnv/Nowhere", 0, 3}, "no such object"},
  };
  // A fresh folder and game for each case keep one refusal from affecting the next. Leaving the
  // opening running is what puts the player out of control in the first two cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(0);
    if (c.inControl) SkipOpening(game);
    std::ostringstream out;
    ScriptRunner runner({c.command}, out);
    runner.SetControls(game.app().controls());
    // One call without stepping a frame is enough, so a refusal has to be reported at once and not
    // after a timeout.
    runner.BeforeFrame(game.engine());
    ASSERT_TRUE(runner.error());
    EXPECT_NE(runner.error()->find("line 3"), std::string::npos) << *runner.error();
    EXPECT_NE(runner.error()->find(c.named), std::string::npos) << *runner.error();
    // Calls the tap directly, past the runner, to pin the exact wording of the refusal. It depends
    // only on the opening still running, so it holds for the look case as well as the tap case.
    if (!c.inControl) {
      EXPECT_EQ(pilot::Tap(game.engine()), "tap: refused, the use button is hidden");
    }
  }
}

// Plays each level from start to finish in its own game. The walkthrough becomes a script, the
// runner acts on it before every frame, and play stops at a result panel, a script error or the
// end of the level's time. Afterwards the stars, the saved stars and the order of checkpoints are
// compared with what the walkthrough promises.
TEST(GamePlayScene, EachLevelIsFinishedByItsWalkthroughWithinItsTime) {
  for (int level = 0; level < 10; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(level);
    SkipOpening(game);
    const GamePlayHandler& controller = *GamePlayHandler::instance;
    const float levelTime = controller.levels[static_cast<std::size_t>(level)].LevelTime;
    const Walkthrough walkthrough = *WalkthroughOf(level);
    std::ostringstream out;
    ScriptRunner runner(WalkthroughScript(walkthrough), out);
    runner.SetControls(game.app().controls());
    // Taken after the opening has been skipped, so the cut-scene does not count against the
    // level's time.
    const double handedOver = game.time();
    int frames = 0;
    const auto began = std::chrono::steady_clock::now();
    // The condition also drives the game: while there is no result it lets the runner act and
    // counts the frame. It returns true for a failed level or a script error too, so completed
    // means only that play ended early; the asserts below tell the outcomes apart, with the script
    // error first because it explains the rest.
    const bool completed = StepUntil(game, levelTime, [&] {
      if (Shown(game, hud::kCompletePanel) || Shown(game, hud::kFailedPanel) || runner.error()) return true;
      runner.BeforeFrame(game.engine());
      ++frames;
      return false;
    });
    // Real time, unlike game.time(), and only printed, never checked, so a slow machine cannot
    // fail the test. As an example, 3 seconds over 6000 frames prints 500 us a frame.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "[ measure ] level " << level << ": " << frames << " frames, " << wall * 1e6 / frames
              << " us a gameplay frame\n";
    ASSERT_FALSE(runner.error()) << *runner.error();
    ASSERT_TRUE(completed) << "no result within the level's time";
    ASSERT_TRUE(Shown(game, hud::kCompletePanel));
    EXPECT_LT(game.time() - handedOver, levelTime);
    // The stars are checked twice: in the running level's counter and, on the next line, in the
    // game data where they must have been recorded for this level.
    EXPECT_EQ(controller.StarsCollected, StarsTakenBy(walkthrough));
    EXPECT_EQ(game.gameData().LevelStars[static_cast<std::size_t>(level)], StarsTakenBy(walkthrough));
    // The indexes are kept in the order the events came, so a checkpoint that is skipped, repeated
    // or out of order fails the comparison. For level 9 the list must be exactly 0, 1, 2.
    std::vector<int> checkpoints;
    for (const auto& e : game.Events("checkpoint"))
      if (e["level"] == level) checkpoints.push_back(e["index"]);
    EXPECT_EQ(checkpoints, kUses[level].checkpoints);
  }
}

// Uses level 2 because the enemy is kept away in level 0 and has waypoints from level 2 on. The
// only command is to walk to him, and the loop ends on the failed panel, a script error or after
// 40 seconds.
TEST(GamePlayScene, WalkingIntoTheEnemyEndsOnTheFailedPanelWithTheConsolationCoins) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(2);
  SkipOpening(game);
  const int coinsBefore = game.gameData().Coins;
  std::ostringstream out;
  ScriptRunner runner({{ScriptCommand::Kind::Walk, "Enemy", 0, 1}}, out);
  runner.SetControls(game.app().controls());
  ASSERT_TRUE(StepUntil(game, 40, [&] {
    if (Shown(game, hud::kFailedPanel) || runner.error()) return true;
    runner.BeforeFrame(game.engine());
    return false;
  }));
  ASSERT_FALSE(runner.error()) << *runner.error();
  EXPECT_TRUE(GamePlayHandler::instance->PlayerToShowAnimation->activeSelf()) << "failed by the caught sequence";
  EXPECT_FALSE(Shown(game, hud::kCompletePanel));
  // Measured as a difference, since the player may already own coins. Starting from 100, a final
  // total between 105 and 109 would pass.
  const int earned = game.gameData().Coins - coinsBefore;
  EXPECT_GE(earned, 5);
  EXPECT_LE(earned, 9);
  // Reads the saved text back from the store, which proves that the coins were written out and not
  // merely changed in memory.
  const auto stored = engine::Json::parse(game.engine().services().store.GetString("GameData"));
  EXPECT_EQ(stored["Coins"], game.gameData().Coins);
}
