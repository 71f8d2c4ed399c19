/*
 * Drives walking agents over a baked two-room floor and checks where they stand after a counted
 * number of fixed 1/60 s frames. One mesh is baked for the whole suite and handed to a fresh
 * engine and navigation world in each test. A test places an agent, gives it a destination,
 * advances frames and compares the horizontal distance covered with speed × time. The later tests
 * disturb a walk, by stopping, deactivating, warping, moving the object or swapping the mesh, and
 * check that the goal survives or is dropped as expected.
 */
#include <gtest/gtest.h>

#include <thread>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing_support::TempFolder;

constexpr double kFrame = 1.0 / 60.0;

// 20 × 10 floor split at x = 0 by a wall with a 1 m door at z ∈ [2, 3].
std::shared_ptr<NavMesh> RoomsWithDoor() {
  // The floor's top lies at y = 0 (centre -0.1, height 0.2). The wall pieces span z = -1.5 ± 3.5
  // and z = 4 ± 1, that is -5 to 2 and 3 to 5, which leaves the door between them.
  NavMeshSource source;
  const auto at = [](const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); };
  source.AddBox(at({0, -0.1f, 0}), {20, 0.2f, 10});
  source.AddBox(at({0, 1.25f, -1.5f}), {0.2f, 2.5f, 7});
  source.AddBox(at({0, 1.25f, 4.0f}), {0.2f, 2.5f, 2});
  return NavMesh::Bake(source, NavMeshSettings{});
}

// Height is left out because an agent's y matches the floor only roughly; the tests allow 0.15 m
// for it.
float Horizontal(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class NavigationAgentTest : public ::testing::Test {
 protected:
  // Baking once keeps the suite quick. A failed bake shows up as the ASSERT in each test's SetUp.
  static void SetUpTestSuite() { mesh = RoomsWithDoor(); }
  static void TearDownTestSuite() { mesh.reset(); }

  void SetUp() override {
    ASSERT_TRUE(mesh);
    navigation.SetNavMesh(mesh);
  }

  // The position is set before the component is added, since the agent settles on the mesh where
  // its object stands at that moment, without waiting for a frame.
  NavMeshAgent& Spawn(const glm::vec3& at, float speed = 2.0f) {
    GameObject& object = engine.CreateObject("Walker");
    object.transform().SetPosition(at);
    return object.AddComponent<NavMeshAgent>([&](NavMeshAgent& a) {
      a.speed = speed;
      a.acceleration = 1000.0f;  // reach full speed at once, so distances read as speed × time
    });
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  // Members below are built in this order and destroyed in reverse: the engine needs the folder
  // and the trace, and the navigation world needs the engine.
  static inline std::shared_ptr<NavMesh> mesh;
  TempFolder folder;
  std::unique_ptr<Trace> trace = Trace::InMemory();
  Engine engine{EngineConfig{folder.Path(), 0, false, {}}, *trace};
  NavigationWorld navigation{engine};
};

// A straight 8 m walk along the left room.
const glm::vec3 kStart{-4, 0, -4};
const glm::vec3 kGoal{-4, 0, 4};

TEST_F(NavigationAgentTest, StandsOnTheMeshWhenAdded) {
  // Starts 0.6 m above the floor and runs no frame, so adding the component alone must bring it
  // down.
  NavMeshAgent& agent = Spawn(kStart + glm::vec3(0, 0.6f, 0));
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
  EXPECT_LT(Horizontal(agent.transform().position(), kStart), 1e-3f);
  EXPECT_EQ(engine.navigation(), &navigation);
}

TEST_F(NavigationAgentTest, WalksInScaledTimeAtItsSpeed) {
  struct Case {
    double timeScale;
    float expected;
  };
  // Expected metres are 2 m/s × 1 s × time scale. The last case covers a nearly frozen clock,
  // where the scaled frame step is tiny but not zero.
  for (const Case c : {Case{1.0, 2.0f}, Case{0.5, 1.0f}, Case{1e-7, 0.0f}}) {
    engine.SetTimeScale(c.timeScale);
    NavMeshAgent& agent = Spawn(kStart);
    ASSERT_TRUE(agent.SetDestination(kGoal));
    Frames(60);
    EXPECT_NEAR(Horizontal(agent.transform().position(), kStart), c.expected, 0.1f) << "time scale " << c.timeScale;
    EXPECT_NEAR(agent.transform().position().x, kStart.x, 0.05f);
    // The old walker is removed and a frame run so that the next one does not share its starting
    // place.
    engine.Destroy(agent.gameObject());
    Frames(1);
  }
}

TEST_F(NavigationAgentTest, SpeedChangesTakeEffectWhileWalking) {
  NavMeshAgent& agent = Spawn({-8, 0, -4}, 1.2f);
  ASSERT_TRUE(agent.SetDestination({-8, 0, 4.5f}));
  float travelled = 0;
  // Half a second at each speed gives 0.6, 1.75 and 1.25 m, 3.6 m in all, so the agent is still
  // far from its goal 8.5 m away and never slows to arrive.
  for (const float speed : {1.2f, 3.5f, 2.5f}) {
    agent.speed = speed;
    const glm::vec3 before = agent.transform().position();
    Frames(30);
    travelled = Horizontal(agent.transform().position(), before);
    EXPECT_NEAR(travelled, speed * 0.5f, 0.08f) << "speed " << speed;
  }
}

TEST_F(NavigationAgentTest, ArrivesAndStops) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_GT(agent.remainingDistance(), 7.5f);
  Frames(60);
  EXPECT_NEAR(agent.remainingDistance(), 6.0f, 0.15f);
  // The 8 m walk takes 240 frames at 2 m/s; 360 in total leave time to settle.
  Frames(300);
  EXPECT_LT(Horizontal(agent.transform().position(), kGoal), 0.1f);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
  EXPECT_FALSE(agent.hasPath());
  const glm::vec3 rest = agent.transform().position();
  Frames(60);
  // Exact equality: an agent that has arrived must not drift at all.
  EXPECT_EQ(agent.transform().position(), rest);
}

TEST_F(NavigationAgentTest, WalksThroughTheDoorIntoTheOtherRoom) {
  NavMeshAgent& agent = Spawn({-5, 0, -3}, 3.5f);
  agent.acceleration = 8.0f;
  const glm::vec3 goal{5, 0, -3};
  ASSERT_TRUE(agent.SetDestination(goal));
  bool passedDoor = false;
  for (int i = 0; i < 60 * 10 && agent.hasPath(); ++i) {
    Frames(1);
    const glm::vec3 p = agent.transform().position();
    // Each frame near the wall overwrites the result, so the last one decides. At 3.5 m/s a frame
    // covers about 0.06 m, so the 0.4 m band cannot be stepped over.
    if (std::abs(p.x) < 0.2f) passedDoor = p.z > 2.0f && p.z < 3.0f;
  }
  EXPECT_TRUE(passedDoor);
  EXPECT_LT(Horizontal(agent.transform().position(), goal), 0.1f);
}

TEST_F(NavigationAgentTest, FacesWhereItWalksTurningAtItsAngularSpeed) {
  NavMeshAgent& agent = Spawn(kStart);
  agent.angularSpeedDegrees = 360.0f;
  agent.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));  // facing -z
  ASSERT_TRUE(agent.SetDestination(kGoal));                                             // walks +z
  Frames(15);                                                                           // a quarter turn's time
  // 15 frames at 360° per second turn 90° of the 180° needed, so facing is sideways and the dot
  // product is near 0 whichever way it turned.
  EXPECT_NEAR(glm::dot(agent.transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 0.15f);
  Frames(30);
  EXPECT_GT(glm::dot(agent.transform().forward(), glm::vec3(0, 0, 1)), 0.99f);
  EXPECT_NEAR(agent.transform().forward().y, 0.0f, 1e-4f);
}

TEST_F(NavigationAgentTest, StoppedAgentHaltsAtOnceAndResumes) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(30);
  agent.isStopped = true;
  // One frame lets the stop take effect before the resting place is recorded.
  Frames(1);
  const glm::vec3 halted = agent.transform().position();
  Frames(30);
  EXPECT_LT(Horizontal(agent.transform().position(), halted), 0.01f);
  EXPECT_TRUE(agent.hasPath());
  agent.isStopped = false;
  Frames(30);
  EXPECT_NEAR(Horizontal(agent.transform().position(), halted), 1.0f, 0.1f);
}

TEST_F(NavigationAgentTest, DestinationsOffTheMeshAreRefusedAndTheOldOneKept) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  EXPECT_FALSE(agent.SetDestination({50, 0, 50}));
  // A refused request returns false and leaves the earlier destination in force, so the walk goes
  // on without a new call.
  EXPECT_LT(Horizontal(agent.destination(), kGoal), 1e-3f);
  Frames(60);
  EXPECT_NEAR(agent.transform().position().z, kStart.z + 2.0f, 0.1f);
}

TEST_F(NavigationAgentTest, DestinationAtItsOwnPlaceStopsIt) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(30);
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(agent.SetDestination(agent.transform().position()));  // every frame, as the enemy does
    Frames(1);
  }
  const glm::vec3 rest = agent.transform().position();
  Frames(30);
  EXPECT_LT(Horizontal(agent.transform().position(), rest), 0.01f);
  EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST_F(NavigationAgentTest, RepeatingTheDestinationEveryFrameKeepsItWalking) {
  NavMeshAgent& agent = Spawn(kStart);
  for (int i = 0; i < 60; ++i) {
    // The goal shifts by 0, 1 or 2 cm from frame to frame, so the requests are not identical.
    // Losing walking time to each new request would leave the agent short of 2 m.
    ASSERT_TRUE(agent.SetDestination(kGoal + glm::vec3(0.01f * static_cast<float>(i % 3), 0, 0)));
    Frames(1);
  }
  EXPECT_NEAR(Horizontal(agent.transform().position(), kStart), 2.0f, 0.1f);
}

TEST_F(NavigationAgentTest, DeactivatedAgentLeavesTheCrowdAndResumesWhenActivated) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(30);
  agent.gameObject().SetActive(false);
  const glm::vec3 paused = agent.transform().position();
  // An inactive agent refuses destinations, and the refused one must not replace kGoal, which it
  // walks to again after activation.
  EXPECT_FALSE(agent.SetDestination(kStart));
  Frames(60);
  EXPECT_EQ(agent.transform().position(), paused);

  agent.gameObject().SetActive(true);
  Frames(30);
  EXPECT_NEAR(Horizontal(agent.transform().position(), paused), 1.0f, 0.1f);
  Frames(300);
  EXPECT_LT(Horizontal(agent.transform().position(), kGoal), 0.1f);
}

TEST_F(NavigationAgentTest, RemovedAgentsFreeTheirPlaceInTheCrowd) {
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < NavigationWorld::kMaxAgents; ++i)
    agents.push_back(&Spawn({-9.0f + 0.5f * static_cast<float>(i), 0, -4}));
  NavMeshAgent& extra = Spawn({-5, 0, 0});
  // The agents above fill the crowd, so this one exists but has no place in it.
  EXPECT_FALSE(extra.SetDestination({-5, 0, 2}));  // no room

  // Two places are freed in two ways, by destruction and by deactivation. The two expectations at
  // the end need one each.
  engine.Destroy(agents[0]->gameObject());
  agents[1]->gameObject().SetActive(false);
  Frames(1);
  // Switching it off and on makes the agent try again to join the crowd.
  extra.gameObject().SetActive(false);
  extra.gameObject().SetActive(true);
  EXPECT_TRUE(extra.SetDestination({-5, 0, 2}));
  EXPECT_TRUE(Spawn({5, 0, 0}).SetDestination({5, 0, 2}));
}

TEST_F(NavigationAgentTest, WarpMovesAtOnceAndStands) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(10);
  agent.Warp({5, 0.5f, 0});
  // Checked before a frame runs: the warp crosses the wall directly, drops to the floor and
  // discards the path.
  EXPECT_LT(Horizontal(agent.transform().position(), {5, 0, 0}), 1e-3f);
  EXPECT_NEAR(agent.transform().position().y, 0.0f, 0.15f);
  EXPECT_FALSE(agent.hasPath());
  Frames(30);
  EXPECT_LT(Horizontal(agent.transform().position(), {5, 0, 0}), 0.01f);
}

TEST_F(NavigationAgentTest, ObjectMovedByOthersIsFollowed) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(10);
  agent.transform().SetPosition({-8, 0, -4});
  Frames(1);
  // The tolerance leaves room for the one frame walked since the move, 2/60 ≈ 0.033 m.
  EXPECT_LT(Horizontal(agent.transform().position(), {-8, 0, -4}), 0.05f);  // walking on from there
  EXPECT_TRUE(agent.hasPath());
  Frames(400);
  EXPECT_LT(Horizontal(agent.transform().position(), kGoal), 0.1f);
}

TEST_F(NavigationAgentTest, NewMeshKeepsAgentsWalking) {
  NavMeshAgent& agent = Spawn(kStart);
  ASSERT_TRUE(agent.SetDestination(kGoal));
  Frames(30);
  navigation.SetNavMesh(nullptr);  // between scenes
  Frames(10);
  EXPECT_FALSE(agent.SetDestination(kStart));
  for (int reload = 0; reload < 2; ++reload) {
    std::shared_ptr<NavMesh> baked;
    // The mesh is baked on another thread, as a loader might do, but handed over only after join,
    // so the navigation world is touched by the test thread alone.
    std::thread worker([&] { baked = RoomsWithDoor(); });
    worker.join();
    navigation.SetNavMesh(baked);
    Frames(30);
  }
  Frames(300);
  EXPECT_LT(Horizontal(agent.transform().position(), kGoal), 0.1f);
}

TEST_F(NavigationAgentTest, AgentsActiveBeforeNavigationExistsJoinIt) {
  // Declared before its navigation world, so the world is destroyed first, while this engine still
  // exists.
  Engine late(EngineConfig{folder.Path(), 0, false, {}}, *trace);
  GameObject& object = late.CreateObject("Early");
  object.transform().SetPosition(kStart);
  NavMeshAgent& agent = object.AddComponent<NavMeshAgent>([](NavMeshAgent& a) { a.speed = 2.0f; });
  EXPECT_FALSE(agent.SetDestination(kGoal));

  NavigationWorld lateNavigation(late);
  lateNavigation.SetNavMesh(mesh);
  EXPECT_TRUE(agent.SetDestination(kGoal));
  for (int i = 0; i < 60; ++i) late.Frame(kFrame);
  // Acceleration keeps its default here, so the bound is looser than the 2 m covered at full
  // speed.
  EXPECT_GT(Horizontal(agent.transform().position(), kStart), 1.5f);
  // The agent is removed and a frame run while the navigation world it joined is still alive.
  late.Destroy(object);
  late.Frame(kFrame);
}

}  // namespace
}  // namespace engine
