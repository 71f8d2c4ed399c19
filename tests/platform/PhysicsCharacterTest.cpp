#include <gtest/gtest.h>

#include "platform/PhysicsTestFixture.h"

namespace engine::testing_physics {
namespace {

constexpr float kDt = static_cast<float>(testing_engine::kFrameSeconds);
constexpr float kStand = 0.9f;  // the capsule's centre above the floor it stands on

class PhysicsCharacterTest : public PhysicsFixture {
 protected:
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;

  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    player = &eng.CreateObject("Player");
    player->transform().localPosition = {0, kStand + 0.01f, 0};
    controller = &Character(*player);
    Frames(1);
  }
  // Walks at `velocity` (units per second) for `frames` frames, with a steady fall as the
  // first-person controller adds it.
  void Walk(glm::vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      controller->Move(glm::vec3(velocity.x, -2.0f, velocity.z) * kDt);
      Frames(1);
    }
  }
  glm::vec3 at() const { return player->transform().position(); }
};

TEST_F(PhysicsCharacterTest, StandsOnTheFloorAndWalks) {
  Walk({0, 0, 0}, 10);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(at().y, kStand, 0.02f);
  Walk({0, 0, 3}, 60);
  EXPECT_NEAR(at().z, 3.0f, 0.02f);
  EXPECT_NEAR(at().y, kStand, 0.02f);
  EXPECT_NEAR(controller->velocity().z, 3.0f, 0.05f);
  EXPECT_TRUE(controller->isGrounded());
}

TEST_F(PhysicsCharacterTest, IsNotGroundedInTheAir) {
  player->transform().SetPosition({0, 5, 0});
  controller->Move({0, -0.1f, 0});
  EXPECT_FALSE(controller->isGrounded());
  EXPECT_NEAR(at().y, 4.9f, 1e-4f);
}

TEST_F(PhysicsCharacterTest, AThinWallStopsItAndItSlidesAlong) {
  Box("Wall", {0, 1, 2}, {20, 2, 0.2f});  // near face at z = 1.9
  Frames(1);
  Walk({0, 0, 5}, 120);
  EXPECT_LT(at().z, 1.9f - controller->radius + 1e-3f);
  EXPECT_GT(at().z, 1.9f - controller->radius - 0.05f);
  // Into the wall at an angle: the part along it remains.
  const float x = at().x;
  Walk({3, 0, 3}, 60);
  EXPECT_NEAR(at().x - x, 3.0f, 0.1f);
  EXPECT_LT(at().z, 1.9f - controller->radius + 1e-3f);
}

TEST_F(PhysicsCharacterTest, ClimbsStepsUpToItsStepOffset) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    GameObject& step = Box("Step", {0, c.height / 2, 2}, {4, c.height, 2});  // from z = 1 to 3
    player->transform().SetPosition({0, kStand + 0.01f, 0});
    Walk({0, 0, 0}, 3);
    Walk({0, 0, 3}, 60);
    if (c.climbs) {
      EXPECT_NEAR(at().z, 3.0f, 0.05f);
      EXPECT_NEAR(at().y, kStand + c.height, 0.03f);
      EXPECT_TRUE(controller->isGrounded());
    } else {
      EXPECT_LT(at().z, 1.0f - controller->radius + 1e-3f);
      EXPECT_NEAR(at().y, kStand, 0.03f);
    }
    eng.Destroy(step);
    Frames(1);
  }
}

// Low furniture is pushed against, never climbed: a box taller than the step stops the capsule
// head-on and at a slant, walking and running, however long the player keeps pushing; a box within
// the step is still climbed. The player's own measures: a 0.2 m step on a 0.35 m capsule.
TEST_F(PhysicsCharacterTest, PushingIntoLowFurnitureNeverLiftsItButAStepIsClimbed) {
  controller->stepOffset = 0.2f;
  struct Case {
    const char* what;
    glm::vec3 size;
    bool climbs;
  };
  const Case cases[] = {{"a kerb", {10, 0.15f, 2}, true},
                        {"a coffee table", {1.2f, 0.45f, 0.6f}, false},
                        {"a TV stand", {2, 0.6f, 0.48f}, false},
                        {"a crate", {0.8f, 0.3f, 0.8f}, false}};
  for (const Case& c : cases)
    for (const float speed : {2.6f, 3.6f})
      for (const float degrees : {0.0f, 20.0f, 45.0f, 70.0f}) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(speed) + " m/s, " + std::to_string(degrees) +
                     " deg");
        const float nearFace = 2.0f - c.size.z / 2;
        GameObject& box = Box("Furniture", {0, c.size.y / 2, 2}, c.size);
        player->transform().SetPosition({0, kStand + 0.01f, 0});
        Walk({0, 0, 0}, 3);
        float highest = at().y;
        const float yaw = glm::radians(degrees);
        for (int frame = 0; frame < 150; ++frame) {
          Walk(glm::vec3(std::sin(yaw), 0, std::cos(yaw)) * speed, 1);
          if (at().z < nearFace + 0.1f) highest = std::max(highest, at().y);
          else break;
        }
        if (c.climbs) {
          EXPECT_NEAR(at().y, kStand + c.size.y, 0.03f) << "on top";
          EXPECT_TRUE(controller->isGrounded());
        } else {
          EXPECT_LT(highest, kStand + 0.03f) << "lifted at x " << at().x << " z " << at().z;
        }
        eng.Destroy(box);
        Frames(1);
      }
}

// A sweep that starts inside a shape does not see it: a wall moved into the capsule's side pushes
// it out, and walking on into it is stopped, not let through.
TEST_F(PhysicsCharacterTest, AWallMovedIntoItPushesItOutAndStillStopsIt) {
  Box("Wall", {0, 1, 0.35f}, {4, 2, 0.2f});  // near face at z = 0.25, 0.1 into the capsule
  Frames(1);
  Walk({0, 0, 3}, 30);
  EXPECT_LT(at().z, 0.25f - controller->radius + 1e-3f);
  EXPECT_NEAR(at().y, kStand, 0.02f) << "out sideways, not up onto it";
}

TEST_F(PhysicsCharacterTest, DoesNotWalkThroughAMovedDoor) {
  GameObject& hinge = eng.CreateObject("Hinge");
  hinge.transform().localPosition = {-1, 0, 2};
  Box("Door", {1, 1, 0}, {2, 2, 0.1f}, &hinge);
  hinge.transform().SetLocalEulerAngles({0, 90, 0});  // open: along the z axis at x = -1
  Frames(1);
  Walk({0, 0, 3}, 60);
  EXPECT_GT(at().z, 2.5f);
  player->transform().SetPosition({0, kStand + 0.01f, 0});
  hinge.transform().SetLocalEulerAngles({0, 0, 0});  // shut across the way
  Frames(1);
  Walk({0, 0, 3}, 60);
  EXPECT_LT(at().z, 2.0f);
}

}  // namespace
}  // namespace engine::testing_physics
