#include <gtest/gtest.h>

#include "platform/PhysicsTestFixture.h"

namespace engine::testing_physics {
namespace {

class PhysicsBodyTest : public PhysicsFixture {
 protected:
  // A floor whose top is at y = 0.
  void SetUp() override { Box("Floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

TEST_F(PhysicsBodyTest, ADynamicBodyFallsAndLandsOnTheFloor) {
  GameObject& crate = Box("Crate", {0, 5, 0}, glm::vec3(1));
  Body(crate);
  Frames(31);  // 0.5 s: 25 steps of free fall
  const float fallen = 5 - crate.transform().position().y;
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.15f);
  EXPECT_LT(crate.GetComponent<Rigidbody>()->velocity().y, -4.0f);
  Frames(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(crate.GetComponent<Rigidbody>()->velocity().y, 0.0f, 0.05f);
}

TEST_F(PhysicsBodyTest, ChildCollidersMoveWithTheirBody) {
  GameObject& crate = Box("Crate", {0, 5, 0}, glm::vec3(1));
  Body(crate);
  GameObject& handle = Box("Handle", {0, 0, 0.6f}, glm::vec3(0.2f), &crate);
  Frames(180);
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0, 3, 0.6f}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.gameObject, &crate);
  EXPECT_EQ(hit.collider, handle.GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.point.y, 0.6f, 0.05f);
}

// Game code changes a body's settings after it is registered; they apply from the next step.
struct ReleaseCase {
  const char* name;
  void (*hold)(Rigidbody&);
  void (*release)(Rigidbody&);
};

const ReleaseCase kReleases[] = {
    {"Kinematic", [](Rigidbody& b) { b.isKinematic = true; }, [](Rigidbody& b) { b.isKinematic = false; }},
    {"Weightless", [](Rigidbody& b) { b.useGravity = false; }, [](Rigidbody& b) { b.useGravity = true; }},
    {"Frozen", [](Rigidbody& b) { b.constraints = FreezePositionY; }, [](Rigidbody& b) { b.constraints = FreezeNone; }},
};

class PhysicsReleaseTest : public PhysicsBodyTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(PhysicsReleaseTest, AHeldBodyFallsOnceReleased) {
  GameObject& vase = Box("Vase", {0, 3, 0}, glm::vec3(0.5f));
  Rigidbody& body = Body(vase);
  GetParam().hold(body);
  Frames(60);
  EXPECT_NEAR(vase.transform().position().y, 3.0f, 1e-4f);
  GetParam().release(body);
  Frames(30);
  EXPECT_LT(vase.transform().position().y, 2.0f);
  Frames(120);
  EXPECT_NEAR(vase.transform().position().y, 0.25f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsReleaseTest, ::testing::ValuesIn(kReleases),
                         [](const ::testing::TestParamInfo<ReleaseCase>& c) { return std::string(c.param.name); });

TEST_F(PhysicsBodyTest, AKinematicBodyFollowsItsTransformAndPushesOthers) {
  GameObject& pusher = Box("Pusher", {-3, 0.5f, 0}, glm::vec3(1));
  Body(pusher, true);
  GameObject& crate = Box("Crate", {0, 0.5f, 0}, glm::vec3(1));
  Body(crate);
  Frames(10);
  for (int i = 0; i < 60; ++i) {
    pusher.transform().localPosition.x += 0.05f;
    Frames(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 0.8f);
}

TEST_F(PhysicsBodyTest, ConstraintsFreezeTheirAxes) {
  // A ball on a slope that falls away along +x: it rolls down unless held.
  GameObject& slope = Box("Slope", {0, 0, 0}, {20, 1, 20});
  slope.transform().SetLocalEulerAngles({0, 0, -20});
  struct Case {
    std::uint32_t constraints;
    bool moves, turns;
  };
  const Case cases[] = {
      {FreezeNone, true, true},
      {FreezePositionX, false, false},  // held in x it cannot go down the slope, so it cannot roll either
      {FreezeRotation, true, false},    // it slides instead
  };
  std::vector<GameObject*> balls;
  float z = -6;
  for (const Case& c : cases) {
    GameObject& ball = Ball("Ball", {0, 1.2f, z});
    ball.AddComponent<Rigidbody>([&](Rigidbody& b) { b.constraints = c.constraints; });
    balls.push_back(&ball);
    z += 6;
  }
  Frames(60);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(i);
    const Transform& t = balls[i]->transform();
    EXPECT_EQ(std::abs(t.position().x) > 0.3f, cases[i].moves) << t.position().x;
    EXPECT_EQ(glm::angle(t.rotation()) > 0.1f, cases[i].turns) << glm::angle(t.rotation());
    EXPECT_NEAR(t.position().z, -6.0f + 6.0f * static_cast<float>(i), 0.02f);
  }
}

TEST_F(PhysicsBodyTest, StepsFollowScaledTime) {
  struct Case {
    double scale;
    float expectedDrop;
  };
  // A weightless body at 2 units per second, for 60 frames of 1/60 s.
  for (const Case c : {Case{1.0, 2.0f}, Case{0.5, 1.0f}, Case{1e-7, 0.0f}}) {
    SCOPED_TRACE(c.scale);
    GameObject& probe = Box("Probe", {5, 10, 0}, glm::vec3(0.2f));
    Rigidbody& body = Body(probe);
    body.useGravity = false;
    body.SetVelocity({0, -2, 0});
    Frames(1);
    eng.SetTimeScale(c.scale);
    const float before = probe.transform().position().y;
    Frames(60);
    EXPECT_NEAR(before - probe.transform().position().y, c.expectedDrop, 2 * 2 * PhysicsWorld::kFixedStep);
    eng.SetTimeScale(1);
    eng.Destroy(probe);
  }
}

TEST_F(PhysicsBodyTest, VelocityAndForcesApplyToTheBody) {
  GameObject& puck = Box("Puck", {0, 5, 0}, glm::vec3(0.5f));
  Rigidbody& body = Body(puck);
  body.useGravity = false;
  body.SetVelocity({1, 0, 0});  // before the first step, kept for the body
  EXPECT_FLOAT_EQ(body.velocity().x, 1.0f);
  Frames(61);
  EXPECT_NEAR(puck.transform().position().x, 1.0f, 0.05f);
  for (int i = 0; i < 3; ++i) {
    body.AddForce({0, 0, 50});  // 1 kg: 50 units/s² for one step
    Frames(1);
  }
  EXPECT_NEAR(body.velocity().z, 50 * PhysicsWorld::kFixedStep * 3, 0.5f);
}

}  // namespace
}  // namespace engine::testing_physics
