// Levels 5 to 9 in the real gameplay scene, played by their walkthroughs: where each begins, the
// distance meter on the HUD, level 8's fuel, and level 9's mid-level cut-scene, shots and win.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "level/EnemyWandering.h"
#include "level/Level8Handler.h"
#include "level/Level9Handler.h"
#include "level/TimeHandler.h"
#include "platform/core/Services.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/ui/Text.h"
#include "scenes/GamePlayActors.h"
#include "scenes/GamePlayPilot.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"
#include "scenes/World.h"
#include "support/GameHarness.h"

namespace {

using namespace gameplay_steps;
using engine::GameObject;

// The static instance is dereferenced unchecked, and Player and Record go through it, so these
// three are usable only once Enter has opened a level.
GamePlayHandler& Controller() { return *GamePlayHandler::instance; }
GameObject& Player() { return *Controller().Player; }
// An index outside the list throws from at() instead of reading past the end; the tests keep
// references into the returned record while their game lives.
const Levels& Record(int level) { return Controller().levels.at(static_cast<std::size_t>(level)); }

// Opens the level from the level selection, lets its script start, and hands control over.
void Enter(GameHarness& game, int level) {
  game.OpenLevel(level);
  game.Frames(1);
  SkipOpening(game);
}

bool RanCheckPoint(GameHarness& game, int level, int index) {
  // The whole event log is searched, so the answer stays true once the checkpoint has run, however
  // many later events follow it.
  for (const auto& e : game.Events("checkpoint"))
    if (e["level"] == level && e["index"] == index) return true;
  return false;
}

// Plays the level's walkthrough until its checkpoint `index` has run.
void PlayThroughCheckPoint(GameHarness& game, int level, int index) {
  // Play asks this condition before every frame, so the walkthrough halts at the first frame
  // boundary after the checkpoint and its remaining steps are not played.
  Play(game, *WalkthroughOf(level), 120, [&] { return RanCheckPoint(game, level, index); });
  // Play also ends without a failure when a result panel shows, so the checkpoint itself has to be
  // confirmed here.
  ASSERT_TRUE(RanCheckPoint(game, level, index));
}

std::vector<GameObject*> Copies(GameHarness& game, const std::string& effect) {
  std::vector<GameObject*> copies;
  // Only scene roots are compared, and the full name must match: "GunFireParticle" finds
  // "GunFireParticle(Clone)" but not "GunFireParticleHit(Clone)", which keeps flashes and hits
  // apart in the counts.
  for (GameObject* root : game.engine().Roots())
    if (root->name == effect + "(Clone)") copies.push_back(root);
  return copies;
}

int Count(GameHarness& game, const std::string& ev, const std::string& field, const std::string& value) {
  int count = 0;
  for (const auto& e : game.Events(ev)) count += e[field] == value;
  return count;
}

std::string MeterText(GameHarness& game) { return game.TextAt(std::string(hud::kDistanceMeter) + "/Metres"); }

// The meter shows whole metres, truncated: its number is the distance's whole part.
void ExpectMetresTo(GameHarness& game, const GameObject& target) {
  // The distance is between the two transforms in all three axes, so a height difference counts
  // too.
  const float distance = glm::distance(Player().transform().position(), target.transform().position());
  const std::string text = MeterText(game);
  // Calling back() on an empty string is undefined, so an empty label has to end the check here.
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), 'm') << text;
  // stoi stops at the unit letter, so "57m" gives 57, which is what a distance of 57.9 must show;
  // a rounded 58 would fail.
  EXPECT_EQ(std::stoi(text), static_cast<int>(std::floor(distance))) << text << " for " << distance << " units";
}

TEST(LaterLevels, EachBeginsInItsOwnLocationOnSolidGround) {
  struct Case {
    int level;
    const char* location;
  };
  for (const Case c : {Case{5, world::kShop}, Case{6, world::kHouse}, Case{7, world::kStreet}, Case{8, world::kStreet},
                       Case{9, world::kStreet}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    TempFolder folder;
    GameHarness game(folder.Path());
    Enter(game, c.level);
    for (const char* area : {world::kHouse, world::kStreet, world::kShop})
      EXPECT_EQ(game.Object(area).activeSelf(), std::string(area) == c.location) << area;
    const glm::vec3 start = Player().transform().position();
    // Less than half the spacing along x means the player is nearer to this area than to one a
    // full spacing away.
    EXPECT_LT(std::abs(start.x - game.Object(c.location).transform().position().x), 0.5f * world::kAreaSpacing);
    game.Seconds(1);
    // A second of play gives gravity time to act: a start above a gap or well over the floor would
    // change the height by more than 0.15.
    EXPECT_NEAR(Player().transform().position().y, start.y, 0.15f) << "the player stands on the floor";
  }
}

TEST(LaterLevels, LevelFiveOpensTheColdRoomAndTheMeterCountsTheWayHome) {
  TempFolder folder;
  GameHarness game(folder.Path());
  Enter(game, 5);
  EXPECT_FALSE(game.Object("IceCreamEnv/ColdRoom/Door").activeSelf());
  EXPECT_FALSE(Shown(game, hud::kDistanceMeter));
  const GameObject& home = *Record(5).Interactable[1];
  PlayThroughCheckPoint(game, 5, 0);
  // One more frame runs after the checkpoint before the meter is read, as the walkthrough stopped
  // right at that event.
  game.Frames(1);
  ASSERT_TRUE(Shown(game, hud::kDistanceMeter));
  ExpectMetresTo(game, home);
  const int fromTheShop = std::stoi(MeterText(game));
  EXPECT_GT(fromTheShop, 100) << "home is a street away";
  // Out through the shop's door: on the street, the meter counts on.
  Play(game, {walk::To("IceCreamEnv/Exits/ToStreet")}, 20);
  game.Frames(1);
  EXPECT_TRUE(game.Object(world::kStreet).activeSelf());
  ExpectMetresTo(game, home);
  // The drop must exceed 60 whole metres: if the shop read 190, the street has to read 129 or
  // less. This shows the meter follows the player across the change of area.
  EXPECT_LT(std::stoi(MeterText(game)), fromTheShop - 60);
}

TEST(LaterLevels, LevelSevenStartsWithTheMeterOnHisShopAndLevelSixNeverShowsIt) {
  {
    // The inner block ends the first game before the second is built, since both are reached
    // through the same static GamePlayHandler::instance.
    TempFolder folder;
    GameHarness game(folder.Path());
    Enter(game, 7);
    game.Frames(1);
    ASSERT_TRUE(Shown(game, hud::kDistanceMeter));
    ExpectMetresTo(game, *Record(7).Interactable[0]);
    PlayThroughCheckPoint(game, 7, 0);
    EXPECT_FALSE(Shown(game, hud::kDistanceMeter));
  }
  TempFolder folder;
  GameHarness game(folder.Path());
  Enter(game, 6);
  // Out of the house with the van as the target, it still measures to the front door.
  PlayThroughCheckPoint(game, 6, 2);
  // The street is not required to show at the moment of the checkpoint; it has up to a second of
  // game time to appear.
  ASSERT_TRUE(StepUntil(game, 1, [&] { return game.Object(world::kStreet).activeSelf(); }));
  game.Frames(1);
  EXPECT_FALSE(Shown(game, hud::kDistanceMeter));
  const GameObject& frontDoor = *Record(6).Interactable[0];
  // The label is read although the meter is hidden, which reveals the target it still measures to.
  ExpectMetresTo(game, frontDoor);
  EXPECT_GT(std::stoi(MeterText(game)), 80) << "the door is back in the house, not at the van";
}

// The way into his shop shows itself: the glass door the player used slides aside by its width
// before the shop is shown, and stays aside.
TEST(LaterLevels, LevelSevensShopDoorSlidesOpenBeforeThePlayerGoesIn) {
  TempFolder folder;
  GameHarness game(folder.Path());
  Enter(game, 7);
  const GameObject& door = *Record(7).Interactable[0];
  // The position is copied before the door is used, so it stays the shut position while the door
  // moves.
  const glm::vec3 shut = door.transform().position();
  PlayThroughCheckPoint(game, 7, 0);
  float openedBeforeShop = 0;
  ASSERT_TRUE(StepUntil(game, 5, [&] {
    if (Shown(game, world::kShop)) return true;
    // Overwritten on each frame the shop is still hidden, so the value left at the end is the
    // offset just before it appeared. The sign is kept, so a slide toward negative x would fail
    // the check below.
    openedBeforeShop = door.transform().position().x - shut.x;
    return false;
  }));
  EXPECT_GT(openedBeforeShop, 1.2f) << "open by the door's width while the player still stood outside";
  EXPECT_LT(std::abs(door.transform().position().z - shut.z), 0.2f) << "along the shop's front";
}

TEST(LaterLevels, LevelEightPoursTheFuelFromTheHandsAndClosesEightSecondsLater) {
  TempFolder folder;
  GameHarness game(folder.Path());
  Enter(game, 8);
  const auto& script = *Record(8).LevelHandler->GetComponent<Level8Handler>();
  PlayThroughCheckPoint(game, 8, 1);
  EXPECT_TRUE(script.PlayerFuel->activeInHierarchy()) << "the can is in the player's hands";
  // The start is the time logged with the checkpoint, the newest such event, and both delays below
  // are measured from it: fuel at 3 s, closing camera at 8 s, each within two frames of a sixtieth
  // of a second.
  const double poured = game.Events("checkpoint").back()["t"].get<double>();
  ASSERT_TRUE(StepUntil(game, 4, [&] { return script.FuelParticle->activeInHierarchy(); }));
  EXPECT_NEAR(game.time() - poured, 3.0, 2.0 / 60);
  const engine::GameObject& closing = *Record(8).EndCutCam;
  ASSERT_TRUE(StepUntil(game, 6, [&] { return closing.activeSelf(); }));
  EXPECT_NEAR(game.time() - poured, 8.0, 2.0 / 60);
  EXPECT_FALSE(Player().activeSelf());
}

// Each test gets a fresh fixture. The folder is declared before the game because the game is built
// from its path, and so it also outlives the game on destruction.
class Finale : public ::testing::Test {
 protected:
  TempFolder folder;
  GameHarness game{folder.Path()};

  Level9Handler& Script() { return *Record(9).LevelHandler->GetComponent<Level9Handler>(); }
  GameObject& Enemy() { return *Controller().Enemy; }

  // Through the fire and the mid-level cut-scene until the gun is in hand.
  void ToTheShot() {
    Enter(game, 9);
    PlayThroughCheckPoint(game, 9, 2);
    ASSERT_TRUE(Script().PlayerGun->activeInHierarchy());
    ASSERT_TRUE(Shown(game, hud::kShootButton));
  }
  // The player on the road facing east, and him `distance` units along it.
  void FaceHimOnTheRoad(float distance) {
    Player().SetActive(false);
    Player().transform().SetPosition(content::OnStreet(-10, actors::kPlayerCentreHeight, 0));
    Player().SetActive(true);
    // He is placed through his navigation agent, not his transform. With a distance of 16 he
    // stands at -10 + 16 = 6 along the street, level with the player's line.
    Enemy().GetComponent<engine::NavMeshAgent>()->Warp(content::OnStreet(-10 + distance, 0, 0));
    game.Frames(1);  // the physics step takes both bodies along
    // An empty string is the look's success; any other text fails the test and is printed.
    ASSERT_EQ(pilot::Look(game.engine(), "Enemy/Body"), "");
  }
};

TEST_F(Finale, TheMidLevelCutSceneHidesThePlayerWhileTheTimerCountsThenSlowsTime) {
  Enter(game, 9);
  PlayThroughCheckPoint(game, 9, 1);
  EXPECT_FALSE(Player().activeSelf());
  EXPECT_FALSE(Shown(game, "Canvas/MainPanel"));
  ASSERT_TRUE(Record(9).DuringCutCam->activeSelf());
  const std::vector<GameObject*> fire = Copies(game, "FireParticle");
  ASSERT_EQ(fire.size(), 1u);
  EXPECT_LT(glm::distance(fire[0]->transform().position(), Record(9).Interactable[1]->transform().position()), 1e-4f);
  const float timeLeft = TimeHandler::instance->timeLeft;
  const double began = game.time();
  game.Seconds(2);
  // The elapsed game time is measured rather than taken as 2, so a frame of overshoot in the
  // stepping does not upset the tight tolerance.
  EXPECT_NEAR(timeLeft - TimeHandler::instance->timeLeft, game.time() - began, 1e-3) << "the countdown goes on";

  ASSERT_TRUE(StepUntil(game, 3, [&] { return !Record(9).DuringCutCam->activeSelf(); }));
  EXPECT_DOUBLE_EQ(game.engine().time().timeScale, Level9Handler::kSlowMotion);
  EXPECT_TRUE(Player().activeSelf());
  EXPECT_TRUE(Shown(game, "Canvas/MainPanel"));
  EXPECT_LT(glm::distance(Player().transform().position(), Script().NewPos->position()), 0.05f);
  EXPECT_TRUE(Enemy().activeSelf());
  game.Frames(2);
  const auto& wandering = *Enemy().GetComponent<EnemyWandering>();
  EXPECT_TRUE(wandering.chk1) << "he only pursues";
  EXPECT_FALSE(wandering.chk);
  // The margin is wider than the player's because he may already have set off during the two
  // frames just run.
  EXPECT_LT(glm::distance(Enemy().transform().position(), Script().EnemyPos->position()), 0.5f);
  EXPECT_EQ(Copies(game, "FireParticle").size(), 1u) << "the fire burns on";
}

TEST_F(Finale, EveryPressFiresButOnlyAHitWithinTwentyUnitsCounts) {
  ToTheShot();
  // The hit comes last on purpose: it restores normal time and switches his wandering off, while
  // both misses must leave slow motion and wandering as they were.
  const struct {
    float distance;
    bool hits;
  } shots[] = {{24, false}, {21, false}, {16, true}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(std::to_string(shot.distance) + " units");
    FaceHimOnTheRoad(shot.distance);
    const int heard = Count(game, "effect", "clip", "gun_fire");
    // Flashes from earlier shots may still be in the scene, so each press is checked as one more
    // than before.
    const std::size_t flashes = Copies(game, "GunFireParticle").size();
    game.Click(hud::kShootButton);
    EXPECT_EQ(Count(game, "effect", "clip", "gun_fire"), heard + 1);
    ASSERT_EQ(Copies(game, "GunFireParticle").size(), flashes + 1);
    const GameObject& flash = *Copies(game, "GunFireParticle").back();
    EXPECT_LT(glm::distance(flash.transform().position(), Script().PositionForGunFire->position()), 1e-4f);
    const std::vector<GameObject*> hits = Copies(game, "GunFireParticleHit");
    ASSERT_EQ(hits.size(), shot.hits ? 1u : 0u);
    if (shot.hits) {
      // At his transform, not where the ray met him.
      EXPECT_LT(glm::distance(hits[0]->transform().position(), Enemy().transform().position()), 1e-4f);
    }
    EXPECT_DOUBLE_EQ(game.engine().time().timeScale, shot.hits ? 1.0 : Level9Handler::kSlowMotion);
    EXPECT_EQ(Enemy().GetComponent<EnemyWandering>()->enabled(), !shot.hits);
  }
  game.Seconds(2.1);
  EXPECT_TRUE(Copies(game, "GunFireParticle").empty()) << "the effects last 2 s";
  EXPECT_TRUE(Copies(game, "GunFireParticleHit").empty());
}

TEST_F(Finale, TwoKillShotsInOneFrameWinTheLevelOnceWithNoClosingCutScene) {
  ToTheShot();
  FaceHimOnTheRoad(8);
  const int coinsBefore = game.gameData().Coins;
  // No frame is stepped between the two presses, so the second arrives before the win has had a
  // frame to proceed.
  game.Click(hud::kShootButton);
  game.Click(hud::kShootButton);
  EXPECT_EQ(Copies(game, "GunFireParticleHit").size(), 2u) << "both shots hit him";
  const double killed = game.time();
  ASSERT_TRUE(StepUntil(game, 6, [&] { return Shown(game, hud::kCompletePanel); }));
  EXPECT_NEAR(game.time() - killed, 5.0, 2.0 / 60);
  game.Frames(2);
  EXPECT_FALSE(Player().activeSelf());
  EXPECT_FALSE(Shown(game, "Canvas/MainPanel"));
  EXPECT_EQ(Record(9).EndCutCam, nullptr);
  EXPECT_FALSE(Shown(game, hud::kNextButton)) << "there is no level after the last";
  // Paid, recorded and saved once.
  const int earned = game.gameData().Coins - coinsBefore;
  // A single payout lies between 30 and 39 coins, so paying twice would give at least 60 and break
  // the upper bound.
  EXPECT_GE(earned, 30);
  EXPECT_LE(earned, 39);
  EXPECT_EQ(Count(game, "hook", "name", "CompleteStart"), 1);
  EXPECT_EQ(Count(game, "effect", "clip", "level_success"), 1);
  EXPECT_EQ(game.gameData().LevelStars[9], 3);
  // The save is parsed back from the store, so the checks below cover what was written and not
  // just the data in memory. Level index 9 completed is stored as 10.
  const auto stored = engine::Json::parse(game.engine().services().store.GetString("GameData"));
  EXPECT_EQ(stored["Coins"], game.gameData().Coins);
  EXPECT_EQ(stored["LevelCompleted"], 10);
}

}  // namespace
