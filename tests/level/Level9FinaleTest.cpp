// Level 9's finale: the mid-level cut-scene, the gun and the shot.

#include <gtest/gtest.h>

#include "level/LateLevelsFixture.h"

namespace gameplay_test {
namespace {

// Runs level 9's last act against the real level script. Two uses light the fire and start the
// mid-level cut-scene, picking the gun is the third checkpoint, and Shoot() then either ends the
// level or changes nothing but sound and flash. Most tests reach that state through the story,
// while the table of shots sets it up by hand. Aiming comes before a frame step and the step
// before Shoot(), and times are measured from the checkpoint or the shot, with a frame or two of
// slack.
class FinaleTest : public LateLevelsTest {};

TEST_F(FinaleTest, TheFireBringsHimBackInAMidLevelCutSceneThenSlowMotion) {
  Start(9);
  EXPECT_FALSE(enemy->activeSelf());
  Use(Usable(9, 0));
  EXPECT_TRUE(matchBox->activeSelf());
  Use(Usable(9, 1));
  const double lit = LastCheckPointTime();
  // Read right after the second use, so the drop in timeLeft over the cut-scene can be compared
  // with the time that passed.
  const float timeAtFire = TimeHandler::instance->timeLeft;

  EXPECT_EQ(StateOf(*gunToPick), (State{"PickAble", GameLayer::Interactable}));
  EXPECT_FALSE(matchBox->activeSelf());
  const auto fires = Copies("FireParticle");
  ASSERT_EQ(fires.size(), 1u);
  EXPECT_TRUE(Near(fires[0]->transform().position(), Usable(9, 1).transform().position()));
  // Having no parent, the fire does not move or get hidden with the object it was lit on.
  EXPECT_EQ(fires[0]->transform().parent(), nullptr);
  // During the cut-scene: player and HUD hidden, the clock at normal speed and the timer counting.
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(hud->MainPanel->activeSelf());
  EXPECT_TRUE(midLevelCam->activeSelf());
  RunUntilTime(lit + kMidLevelCutSeconds - 0.1);
  EXPECT_TRUE(midLevelCam->activeSelf());
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_NEAR(timeAtFire - TimeHandler::instance->timeLeft, kMidLevelCutSeconds - 0.1, 2 * kFrame);

  // One frame past the end, because the switch back happens in a frame step and not at the exact
  // second.
  RunUntilTime(lit + kMidLevelCutSeconds + kFrame);
  EXPECT_EQ(eng.time().timeScale, Level9Handler::kSlowMotion);
  EXPECT_FALSE(midLevelCam->activeSelf());
  EXPECT_TRUE(player->activeSelf());
  EXPECT_TRUE(Near(player->transform().position(), afterCutPlayer->transform().position()));
  EXPECT_TRUE(SameRotation(player->transform().rotation(), afterCutPlayer->transform().rotation()));
  EXPECT_TRUE(hud->MainPanel->activeSelf());
  EXPECT_TRUE(enemy->activeSelf());
  EXPECT_TRUE(Near(enemy->transform().position(), afterCutEnemy->transform().position()));
  EXPECT_TRUE(SameRotation(enemy->transform().rotation(), afterCutEnemy->transform().rotation()));
  // The wandering flags are read a frame after the enemy becomes active, once his own script has
  // had a step.
  Frames(1);
  EXPECT_FALSE(wandering->chk);  // pursuit only
  EXPECT_TRUE(wandering->chk1);
  // The fire stays.
  RunUntilTime(eng.time().time + 5);
  EXPECT_EQ(Copies("FireParticle").size(), 1u);
}

TEST_F(FinaleTest, PickingTheGunHandsItOverWithTheShootButton) {
  Start(9);
  EXPECT_FALSE(shootButton->gameObject().activeSelf());
  // The reference turns false once its object is destroyed, so it can still be tested after the
  // pick, when the plain pointer could no longer be used.
  const engine::Ref<GameObject> gun(gunToPick);
  ReachTheShot();
  // Two uses at the fire and the pick itself make three.
  EXPECT_EQ(gameplay->CheckPoint, 3);
  EXPECT_FALSE(gun);
  EXPECT_TRUE(heldGun->activeSelf());
  EXPECT_TRUE(shootButton->gameObject().activeSelf());
  EXPECT_EQ(Objectives().back(), "Shoot Him");
  EXPECT_EQ(StateOf(Usable(9, 1)), kRetired);
}

// Wall and IgnoredVeil put the same box in the same place; only the layer differs, so a different
// result comes from the layer alone.
enum class InTheWay { Nothing, Wall, IgnoredVeil };

struct Shot {
  const char* what;
  float distance;  // from the enemy's centre; its box faces the shot half a unit nearer
  InTheWay between;
  bool awayFromHim;
  bool kills;
};

TEST_F(FinaleTest, EveryShotIsHeardAndSeenButOnlyAHitOnHimWithinTwentyUnitsKills) {
  // The range is measured to the face of his box, half a unit nearer than the distance given: 19.4
  // puts it at 18.9, inside twenty, and 20.6 puts it at 20.1, just outside.
  const Shot shots[] = {
      {"a hit", 10, InTheWay::Nothing, false, true},
      {"a hit near the end of the range", 19.4f, InTheWay::Nothing, false, true},
      {"his box just beyond the range", 20.6f, InTheWay::Nothing, false, false},
      {"a wall in the way", 10, InTheWay::Wall, false, false},
      {"only an ignore-raycast object in the way", 10, InTheWay::IgnoredVeil, false, true},
      {"a miss", 10, InTheWay::Nothing, true, false},
  };
  for (const Shot& shot : shots) {
    SCOPED_TRACE(shot.what);
    // A new scene for each case keeps the counts of shots, flashes and hits from adding up across
    // the table.
    Restart(9);
    // The story is skipped: the enemy is placed, shown and slow motion set by hand, as the
    // cut-scene would leave them. Without slow motion here, the return to normal speed on a kill
    // could not be told from no change.
    enemy->transform().SetPosition(afterCutEnemy->transform().position());
    enemy->SetActive(true);
    eng.SetTimeScale(Level9Handler::kSlowMotion);
    const glm::vec3 him = enemy->transform().position();
    if (shot.between != InTheWay::Nothing) {
      GameObject& wall = eng.CreateObject("Wall");
      wall.transform().SetPosition(him - glm::vec3(0, 0, 3));
      wall.AddComponent<engine::BoxCollider>();
      if (shot.between == InTheWay::IgnoredVeil) wall.layer = engine::Layer::IgnoreRaycast;
    }
    Aim(him, shot.distance);
    // Turned after aiming, so the shot leaves from the same spot with its back to him.
    if (shot.awayFromHim) View().localRotation = FromEuler({0, 180, 0});
    Frames(1);
    const double shotAt = eng.time().time;
    gameplay->levels[9].LevelHandler->GetComponent<Level9Handler>()->Shoot();

    EXPECT_EQ(GunShotsHeard(), 1);
    const auto flashes = Copies("GunFireParticle");
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_TRUE(Near(flashes[0]->transform().position(), muzzle->transform().position()));
    const auto hits = Copies("GunFireParticleHit");
    // The count must hold before hits[0] is read below; a miss or a blocked shot leaves no hit
    // effect, not even on the wall.
    ASSERT_EQ(hits.size(), shot.kills ? 1u : 0u);
    if (shot.kills) {
      EXPECT_TRUE(Near(hits[0]->transform().position(), him));  // his transform, not the hit point
    }
    EXPECT_EQ(eng.time().timeScale, shot.kills ? 1.0 : Level9Handler::kSlowMotion);
    EXPECT_EQ(wandering->enabled(), !shot.kills);
    // On a kill the ending is only scheduled here, so the pending call is what can be checked at
    // once.
    EXPECT_EQ(gameplay->IsInvoking("StartEndCutCam"), shot.kills);

    // Both effects last two seconds: still there at 1.9, gone one frame after 2.0.
    RunUntilTime(shotAt + 1.9);
    EXPECT_EQ(Copies("GunFireParticle").size(), 1u);
    RunUntilTime(shotAt + 2.0 + kFrame);
    EXPECT_TRUE(Copies("GunFireParticle").empty());
    EXPECT_TRUE(Copies("GunFireParticleHit").empty());
  }
}

TEST_F(FinaleTest, TheKillOpensTheCompletePanelFiveSecondsLaterWithNoClosingCutScene) {
  Start(9);
  ReachTheShot();
  EXPECT_EQ(eng.time().timeScale, Level9Handler::kSlowMotion);
  auto& script = *Level(9).LevelHandler->GetComponent<Level9Handler>();
  Aim(enemy->transform().position(), 8);
  Frames(1);
  ASSERT_TRUE(shootButton->gameObject().activeSelf());
  script.Shoot();
  const double killed = eng.time().time;
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_FALSE(wandering->enabled());
  EXPECT_TRUE(player->activeSelf());
  // UntilComplete runs the game forward to the panel, so the player, still active just above, is
  // hidden in the checks that follow.
  EXPECT_NEAR(UntilComplete(6) - killed, 5.0, 1.5 * kFrame);
  EXPECT_FALSE(player->activeSelf());
  EXPECT_FALSE(Level(9).EndCutCam->activeSelf());
  EXPECT_TRUE(shootButton->gameObject().activeSelf());  // the button was never taken away
}

TEST_F(FinaleTest, AFurtherHitOnTheDeadEnemyKillsHimAgain) {
  Start(9);
  ReachTheShot();
  auto& script = *Level(9).LevelHandler->GetComponent<Level9Handler>();
  Aim(enemy->transform().position(), 8);
  Frames(1);
  script.Shoot();
  // One second is well inside the five-second delay, so the first kill's ending is still pending
  // when it is cancelled.
  RunUntilTime(eng.time().time + 1);
  // Make the second call visible: undo what the first one did.
  gameplay->CancelInvoke("StartEndCutCam");
  wandering->SetEnabled(true);
  wandering->chk1 = true;
  eng.SetTimeScale(Level9Handler::kSlowMotion);
  script.Shoot();
  const double again = eng.time().time;
  EXPECT_EQ(GunShotsHeard(), 2);
  EXPECT_EQ(eng.time().timeScale, 1.0);
  EXPECT_FALSE(wandering->enabled());
  EXPECT_FALSE(wandering->chk1);
  // The delay counts from the second shot; the first kill's ending would have come about four
  // seconds after it.
  EXPECT_NEAR(UntilComplete(6) - again, 5.0, 1.5 * kFrame);
}

}  // namespace
}  // namespace gameplay_test
