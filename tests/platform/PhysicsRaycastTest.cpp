#include <gtest/gtest.h>

#include <memory>

#include "platform/PhysicsTestFixture.h"

namespace engine::testing_physics {
namespace {

constexpr glm::vec3 kAhead{0, 0, 1};

class PhysicsRaycastTest : public PhysicsFixture {};

TEST_F(PhysicsRaycastTest, HitsTheNearestBoxWithPointNormalAndDistance) {
  Box("Far", {0, 0, 10}, glm::vec3(1));
  Box("Near", {0, 0, 5}, glm::vec3(1));
  RaycastHit hit;
  // The direction's length does not matter.
  ASSERT_TRUE(Ray({0, 0, 0}, {0, 0, 3}, 100, hit));
  EXPECT_EQ(hit.gameObject->name, "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<BoxCollider>());
}

TEST_F(PhysicsRaycastTest, StopsAtMaxDistance) {
  Box("Wall", {0, 0, 5}, glm::vec3(1));
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 4.4f), "");
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 4.6f), "Wall");
  EXPECT_EQ(HitName({0, 0, 0}, -kAhead, 100), "");
  EXPECT_EQ(HitName({0, 0, 0}, glm::vec3(0), 100), "");  // no direction, no ray
}

TEST_F(PhysicsRaycastTest, FiltersByTheLayerTheObjectHasAtQueryTime) {
  constexpr Layer kInteractable{kFirstOwnLayer};  // a layer of the game's
  GameObject& cup = Box("Cup", {0, 0, 3}, glm::vec3(1));
  Box("Wall", {0, 0, 6}, glm::vec3(1));
  const std::uint32_t interactable = LayerBit(kInteractable);
  const std::uint32_t solid = LayerBit(Layer::Default);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, interactable), "");

  // Game code makes the cup usable, later retires it; the collider stays registered throughout.
  cup.layer = kInteractable;
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, interactable), "Cup");
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, solid), "Wall");
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, interactable | solid), "Cup");
  cup.layer = Layer::IgnoreRaycast;
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");  // the default mask leaves "Ignore Raycast" out
  cup.layer = Layer::Default;
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, interactable), "");
  EXPECT_EQ(HitName({0, 0, 0}, kAhead, 100, solid), "Cup");
}

TEST_F(PhysicsRaycastTest, PassesThroughTriggersAndColliderItStartsIn) {
  Trigger("Zone", {0, 0, 2}, glm::vec3(2));
  Box("Room", {0, 0, 0}, glm::vec3(1.5f));  // the ray starts inside it, as a camera inside its player
  Box("Wall", {0, 0, 6}, glm::vec3(1));
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
  EXPECT_EQ(HitName({0, 0, -3}, kAhead), "Room");
}

TEST_F(PhysicsRaycastTest, ReportsTheRigidBodysObjectForAColliderOnAChild) {
  GameObject& crate = eng.CreateObject("Crate");
  crate.transform().localPosition = {0, 0, 5};
  Body(crate, true);
  GameObject& lid = Box("Lid", {0, 1, 0}, glm::vec3(1), &crate);
  Box("Shelf", {3, 0, 5}, glm::vec3(1));
  RaycastHit hit;
  ASSERT_TRUE(Ray({0, 1, 0}, kAhead, 100, hit));
  EXPECT_EQ(hit.gameObject, &crate);
  EXPECT_EQ(hit.collider, lid.GetComponent<BoxCollider>());
  ASSERT_TRUE(Ray({3, 0, 0}, kAhead, 100, hit));
  EXPECT_EQ(hit.gameObject->name, "Shelf");
}

TEST_F(PhysicsRaycastTest, ARigidbodyAddedAfterItsColliderStillOwnsIt) {
  GameObject& crate = Box("Crate", {0, 0, 5}, glm::vec3(1));
  Box("Lid", {0, 1, 0}, glm::vec3(1), &crate);
  Body(crate, true);
  RaycastHit hit;
  ASSERT_TRUE(Ray({0, 1, 0}, kAhead, 100, hit));
  EXPECT_EQ(hit.gameObject, &crate);
}

TEST_F(PhysicsRaycastTest, FollowsActivationAndDestruction) {
  GameObject& room = eng.CreateObject("Room");
  GameObject& door = Box("Door", {0, 0, 3}, glm::vec3(1), &room);
  Box("Wall", {0, 0, 6}, glm::vec3(1));
  door.SetActive(false);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
  door.SetActive(true);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Door");
  room.SetActive(false);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
  room.SetActive(true);
  door.GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
  door.GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Door");
  // A destroyed object is gone for rays at once, not at the end of the frame.
  eng.Destroy(room);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
  Frames(2);
  EXPECT_EQ(HitName({0, 0, 0}, kAhead), "Wall");
}

TEST_F(PhysicsRaycastTest, MovedRotatedAndScaledObjectsAreSeenAfterAFrame) {
  GameObject& hinge = eng.CreateObject("Hinge");
  GameObject& door = Box("Door", {0.5f, 0, 0}, {1, 2, 0.1f}, &hinge);
  hinge.transform().localPosition = {0, 0, 3};
  Frames(1);
  EXPECT_EQ(HitName({0.5f, 0, 0}, kAhead), "Door");
  // The door swings open about its hinge: the ray through the old doorway now passes.
  hinge.transform().SetLocalEulerAngles({0, -90, 0});
  Frames(1);
  EXPECT_EQ(HitName({0.5f, 0, 0}, kAhead), "");
  RaycastHit hit;
  ASSERT_TRUE(Ray({-2, 0, 3.5f}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.point.x, -0.05f, 1e-3f);
  // The world scale stretches the collider's size.
  door.transform().localScale = {1, 1, 20};
  Frames(1);
  ASSERT_TRUE(Ray({-2, 0, 3.5f}, {1, 0, 0}, 100, hit));
  EXPECT_NEAR(hit.point.x, -1.0f, 1e-3f);
}

TEST_F(PhysicsRaycastTest, CharacterControllersAreHit) {
  GameObject& player = eng.CreateObject("Player");
  player.transform().localPosition = {0, 0, 5};
  Character(player);
  RaycastHit hit;
  ASSERT_TRUE(Ray({0, 0, 0}, kAhead, 100, hit));
  EXPECT_EQ(hit.gameObject, &player);
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_NEAR(hit.distance, 5 - 0.35f, 5e-3f);
}

TEST(PhysicsWorldLifetimeTest, RegistersWithItsEngineAndLeavesCleanly) {
  testing_support::TempFolder folder;
  auto trace = Trace::InMemory();
  Engine eng(testing_engine::TestConfig(folder.Path()), *trace);
  // Without a world, colliders and controllers are inert.
  GameObject& before = eng.CreateObject("Before");
  before.AddComponent<BoxCollider>();
  auto& walker = before.AddComponent<CharacterController>();
  walker.Move({1, 0, 0});
  EXPECT_FLOAT_EQ(before.transform().position().x, 1.0f);
  {
    PhysicsWorld world(eng);
    EXPECT_EQ(eng.physics(), &world);
    GameObject& box = eng.CreateObject("Box");
    box.transform().localPosition = {0, 0, 5};
    box.AddComponent<BoxCollider>();
    RaycastHit hit;
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    eng.Frame(1.0 / 60);
  }
  EXPECT_EQ(eng.physics(), nullptr);
  eng.Frame(1.0 / 60);  // the world is out of the frame; its colliders' objects outlive it
}

}  // namespace
}  // namespace engine::testing_physics
