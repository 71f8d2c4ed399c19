// The enemy: patrol, chase and catch by plain 3D distance, way-points, level 9 pursuit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "level/EnemyWandering.h"
#include "platform/animation/Animator.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/GameplayFixture.h"

namespace gameplay_test {
namespace {

using EnemyState = EnemyWandering::EnemyStates;

// Baked on the first call and shared by the scenes that follow, since the cases below build a new
// scene each time.
std::shared_ptr<engine::NavMesh> Floor() {
  static const auto mesh = [] {
    engine::NavMeshSource source;
    source.AddBox(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f, 0)), {40, 0.2f, 40});
    return engine::NavMesh::Bake(source, engine::NavMeshSettings{});
  }();
  return mesh;
}

// Distance on the floor plane. Height is left out, so a destination at a slightly different y
// still compares equal.
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// The gameplay scene with a walkable floor, an enemy with its agent, body and animator, and a level
// record with three way-points.
class EnemyScene {
 public:
  // `slots` sizes the component's own way-point array, apart from the three points in the level
  // record. The level number, its points and the navigation mesh are in place before the enemy's
  // components are added, and the closing frame lets the enemy start with them.
  explicit EnemyScene(int level, std::size_t slots = 3) {
    navigation->SetNavMesh(Floor());
    scene.manager->LevelSelected = level;
    for (const glm::vec3 p : {glm::vec3(5, 0, 0), glm::vec3(5, 0, 5), glm::vec3(-5, 0, 5)}) {
      engine::GameObject& point = scene.eng.CreateObject("Waypoint");
      point.transform().SetPosition(p);
      scene.game->levels[static_cast<std::size_t>(level)].EnemyWaypoints.push_back(&point.transform());
    }
    player().SetActive(true);
    // About 21 m from the origin, far outside the 4 m chase distance, so a test begins with a
    // patrol unless it moves the player or picks level 9.
    player().transform().SetPosition({15, 0, 15});
    body = &scene.eng.CreateObject("SceneWaypoint").transform();
    engine::GameObject& e = *scene.game->Enemy;
    e.AddComponent<engine::Rigidbody>();
    e.AddComponent<engine::NavMeshAgent>();
    animator = &e.AddComponent<engine::Animator>();
    enemy = &e.AddComponent<EnemyWandering>([&](EnemyWandering& w) {
      w.objectToChase = &player().transform();
      w.waypoints.assign(slots, body);
    });
    scene.Frames(1);
  }

  engine::GameObject& player() { return *scene.game->Player; }
  glm::vec3 enemyAt() const { return enemy->transform().position(); }
  // Puts both where the next frame step reads them.
  void Place(const glm::vec3& enemyPosition, const glm::vec3& playerPosition) {
    // Positions are set directly and one frame is stepped, so the tests can read the decision
    // straight after the call. That frame also lets the agent act.
    enemy->transform().SetPosition(enemyPosition);
    player().transform().SetPosition(playerPosition);
    scene.Frames(1);
  }

  GameplayScene scene;
  // Built from scene.eng, so it must stay declared after `scene`; it is then also destroyed before
  // it.
  std::unique_ptr<engine::NavigationWorld> navigation = std::make_unique<engine::NavigationWorld>(scene.eng);
  engine::Transform* body = nullptr;  // the scene's own filler of the way-point array
  engine::Animator* animator = nullptr;
  EnemyWandering* enemy = nullptr;
};

TEST(EnemyWandering, DistanceDecidesBetweenPatrolChaseAndCatch) {
  struct Case {
    glm::vec3 player;
    EnemyState state;
    float speed;
  };
  // Both limits belong to the chase: exactly 4 m already chases and exactly 2 m does not yet
  // catch. The last row is sqrt(9 + 9) = 4.24, over the limit although each axis is within it.
  const Case cases[] = {
      {{4.01f, 0, 0}, EnemyState::Patrolling, 1.5f},
      {{4.0f, 0, 0}, EnemyState::Chasing, 3.0f},
      {{3.99f, 0, 0}, EnemyState::Chasing, 3.0f},
      {{2.01f, 0, 0}, EnemyState::Chasing, 3.0f},
      {{2.0f, 0, 0}, EnemyState::Chasing, 3.0f},
      {{1.99f, 0, 0}, EnemyState::Caught, 1.5f},  // a catch keeps the patrol speed of the frame before
      {{0, 3, 3}, EnemyState::Patrolling, 1.5f},  // 3 m away on the floor, but 4.24 m in 3D
  };
  for (const Case& c : cases) {
    // Each case needs a new scene, because a catch is final and would carry over into the next
    // row.
    EnemyScene level(2);
    level.Place({0, 0, 0}, c.player);
    SCOPED_TRACE("player at " + std::to_string(c.player.x) + ", " + std::to_string(c.player.y));
    EXPECT_EQ(level.enemy->currentState, c.state);
    EXPECT_FLOAT_EQ(level.enemy->agent->speed, c.speed);
    EXPECT_EQ(level.enemy->chk, c.state != EnemyState::Caught);
    EXPECT_EQ(level.scene.game->PlayerToShowAnimation->activeSelf(), c.state == EnemyState::Caught);
    if (c.state == EnemyState::Chasing) {
      EXPECT_LT(Horizontal(level.enemy->agent->destination(), c.player), 0.05f);
      EXPECT_NE(level.animator->state(), "Caught");
    }
    if (c.state == EnemyState::Patrolling) {
      EXPECT_EQ(level.animator->state(), "Walk");
      EXPECT_LT(Horizontal(level.enemy->agent->destination(), {5, 0, 0}), 0.05f) << "back to way-point 0";
    }
    // The destination becomes the enemy's own position, here the origin, instead of the player's.
    if (c.state == EnemyState::Caught) {
      EXPECT_EQ(level.animator->state(), "Caught");
      EXPECT_LT(Horizontal(level.enemy->agent->destination(), {0, 0, 0}), 0.05f) << "stands still";
    }
  }
}

TEST(EnemyWandering, StartTakesTheLevelsWayPointsAndHeadsForTheFirst) {
  EnemyScene level(3, 4);
  const auto& points = level.scene.game->levels[3].EnemyWaypoints;
  // Four slots and three points: the first three are replaced in order and the fourth keeps the
  // scene's filler.
  EXPECT_EQ(level.enemy->waypoints, (std::vector<engine::Transform*>{points[0], points[1], points[2], level.body}));
  EXPECT_EQ(level.enemy->agent, level.scene.game->Enemy->GetComponent<engine::NavMeshAgent>());
  EXPECT_EQ(level.enemy->enemy, level.scene.game->Enemy->GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(level.enemy->IsInvoking("SetDestination"));
  EXPECT_LT(Horizontal(level.enemy->agent->destination(), {5, 0, 0}), 0.05f);
}

// The opposite mismatch: with two slots for three points the copy stops at the array's size, and
// the third point is left out.
TEST(EnemyWandering, MoreWayPointsThanSlotsKeepTheSlots) {
  EnemyScene level(3, 2);
  EXPECT_EQ(level.enemy->waypoints.size(), 2u);
  EXPECT_EQ(level.enemy->waypoints[1], level.scene.game->levels[3].EnemyWaypoints[1]);
  level.scene.Seconds(2);  // patrols what it holds
  EXPECT_EQ(level.enemy->currentState, EnemyState::Patrolling);
}

TEST(EnemyWandering, WayPointReachedAtSixTenthsAndWrapsToTheFirst) {
  struct Case {
    int from;
    glm::vec3 enemy;
    int next;
  };
  // The points are (5, 0, 0), (5, 0, 5) and (-5, 0, 5). In the third row the enemy is 0.5 from
  // point 2, and the index after it, 3, wraps to 0. In the last row point 1 is 7.07 away, so the
  // index stays.
  const Case cases[] = {
      {0, {5.6f, 0, 0}, 1},   // within 0.6 of way-point 0
      {0, {5.61f, 0, 0}, 0},  // 0.61: not yet
      {2, {-5, 0, 5.5f}, 0},  // at the last way-point: back to the first
      {1, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    EnemyScene level(2);
    level.enemy->currentWaypoint = c.from;
    // The player stands more than 20 m from each enemy position used here, so no chase replaces
    // the way-point destination.
    level.Place(c.enemy, {-15, 0, -15});
    SCOPED_TRACE("from " + std::to_string(c.from) + " at x " + std::to_string(c.enemy.x));
    EXPECT_EQ(level.enemy->currentWaypoint, c.next);
    EXPECT_LT(Horizontal(level.enemy->agent->destination(),
                         level.scene.game->levels[2].EnemyWaypoints[static_cast<std::size_t>(c.next)]->position()),
              0.05f);
  }
}

// The row with 5.6 above falls a hair under the limit, because 5.6f is slightly less than 5.6.
// Measuring from the origin avoids that subtraction and tests the limit itself.
TEST(EnemyWandering, ExactlySixTenthsFromTheWayPointTakesTheNext) {
  EnemyScene level(2);
  auto& point = *level.scene.game->levels[2].EnemyWaypoints[0];
  // Moving the point after the start still counts, since the enemy holds pointers to the
  // transforms and not copies of their positions.
  point.SetPosition({0.6f, 0, 0});
  level.Place({0, 0, 0}, {-15, 0, -15});
  EXPECT_EQ(level.enemy->currentWaypoint, 1);
}

// At 3 m the chase takes over the destination but leaves currentWaypoint alone, so the patrol
// resumes towards point 2 and not point 0.
TEST(EnemyWandering, PatrolIndexSurvivesAChase) {
  EnemyScene level(2);
  level.enemy->currentWaypoint = 2;
  level.Place({0, 0, 0}, {3, 0, 0});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Chasing);
  level.Place({0, 0, 0}, {-15, 0, -15});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Patrolling);
  EXPECT_EQ(level.enemy->currentWaypoint, 2);
  EXPECT_LT(Horizontal(level.enemy->agent->destination(), {-5, 0, 5}), 0.05f);
}

// The two checks bracket the first repeating decision, which falls between 0.45 s and 0.55 s after
// the scene's opening frame. The player is far away, so this is the patrolling case.
TEST(EnemyWandering, RepeatingDecisionFreezesTheBodyUnlessChasing) {
  EnemyScene level(2);
  level.scene.Seconds(0.45);
  EXPECT_EQ(level.enemy->enemy->constraints, engine::FreezeNone);
  level.scene.Seconds(0.1);
  EXPECT_EQ(level.enemy->enemy->constraints, engine::FreezeAll);
}

TEST(EnemyWandering, CaughtActionsRunOnceAndTheEnemyStaysPut) {
  EnemyScene level(5);
  level.Place({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(level.enemy->currentState, EnemyState::Caught);
  engine::GameObject& body = *level.scene.game->PlayerToShowAnimation;
  // Switched off by hand, so that a second run of the caught actions would show by switching it on
  // again.
  body.SetActive(false);
  // At these distances a free enemy would catch, chase and patrol in turn; each is held for a
  // second to give it the chance.
  for (const glm::vec3 p : {glm::vec3(1, 0, 0), glm::vec3(3, 0, 0), glm::vec3(10, 0, 0)}) {
    level.player().transform().SetPosition(p);
    level.scene.Seconds(1);
    EXPECT_EQ(level.enemy->currentState, EnemyState::Caught);
    EXPECT_FALSE(body.activeSelf()) << "caught actions again at x " << p.x;
    EXPECT_EQ(level.animator->state(), "Caught");
  }
  EXPECT_LT(Horizontal(level.enemyAt(), {0, 0, 0}), 0.1f);
}

TEST(EnemyWandering, APlayerOutOfPlayIsNeitherChasedNorCaughtAndEachChangeIsTraced) {
  EnemyScene level(3);
  // Drops what the setup traced, so that the list at the end holds this test's changes alone.
  level.scene.trace->Clear();
  level.player().SetActive(false);  // hidden in the closet, or a cut-scene has the view
  level.Place({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Patrolling);
  EXPECT_FALSE(level.scene.game->PlayerToShowAnimation->activeSelf());
  // The player is still 1 m away here, but no frame runs until Place has moved it to 3 m, so the
  // chase comes before the catch.
  level.player().SetActive(true);
  level.Place({0, 0, 0}, {3, 0, 0});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Chasing);
  level.Place({0, 0, 0}, {1, 0, 0});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Caught);
  std::vector<std::string> states;
  for (const auto& e : level.scene.trace->Events("enemy")) states.push_back(e["state"]);
  EXPECT_EQ(states, (std::vector<std::string>{"chase", "caught"})) << "one line a change, none while nothing changed";
}

// On this level chk1 is set in place of chk, and the chase has no outer limit: 12 m is pursued
// just like 4 m, at speed 2 instead of 3. The catch limit is the same, with 2 m still a chase and
// 1.99 m a catch.
TEST(EnemyWandering, LevelNineOnlyPursues) {
  EnemyScene level(9);
  EXPECT_FALSE(level.enemy->chk);
  EXPECT_TRUE(level.enemy->chk1);
  EXPECT_FALSE(level.enemy->IsInvoking("SetDestination"));
  EXPECT_EQ(level.enemy->waypoints[0], level.body) << "no way-points copied";

  // One scene serves all three distances because none of them catches; the catch has to come last.
  for (const float x : {12.0f, 4.0f, 2.0f}) {
    level.Place({0, 0, 0}, {x, 0, 0});
    EXPECT_EQ(level.enemy->currentState, EnemyState::Chasing) << x;
    EXPECT_FLOAT_EQ(level.enemy->agent->speed, 2.0f);
    EXPECT_EQ(level.animator->state(), "Walk");
    EXPECT_LT(Horizontal(level.enemy->agent->destination(), {x, 0, 0}), 0.05f);
  }
  level.Place({0, 0, 0}, {1.99f, 0, 0});
  EXPECT_EQ(level.enemy->currentState, EnemyState::Caught);
  // The catch clears chk1, as it clears chk on the other levels.
  EXPECT_FALSE(level.enemy->chk1);
  EXPECT_TRUE(level.scene.game->PlayerToShowAnimation->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
