#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// A figure of boxes standing on its origin, as the scenes build people: body, head, arms and legs
// side by side under the root, each part's rest pose set off the identity so a pose that overwrote
// the rest instead of adding to it would show.
class AnimatorTest : public EngineFixture {
 protected:
  GameObject& figure = eng.CreateObject("Figure");
  Animator* animator = nullptr;
  glm::quat restTilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 0, 1));

  AnimatorTest() {
    Frames(1);  // the first frame is 0 s long
    Animator::Rig rig;
    rig.body = Part("Body", {0, 1, 0}, {0.5f, 0.7f, 0.3f});
    rig.head = Part("Head", {0, 1.7f, 0}, {0.26f, 0.3f, 0.26f});
    rig.leftArm = Part("LeftArm", {-0.3f, 1.4f, 0}, {0.14f, kArmLength, 0.14f});
    rig.rightArm = Part("RightArm", {0.3f, 1.4f, 0}, {0.14f, kArmLength, 0.14f});
    rig.leftLeg = Part("LeftLeg", {-0.1f, 0.8f, 0}, {0.18f, 0.8f, 0.18f});
    rig.rightLeg = Part("RightLeg", {0.1f, 0.8f, 0}, {0.18f, 0.8f, 0.18f});
    animator = &figure.AddComponent<Animator>([&](Animator& a) {
      a.rig = rig;
      a.transitions = {{"Walk", "Walking"}};
    });
  }

  static constexpr float kArmLength = 0.6f;

  Transform* Part(const std::string& name, const glm::vec3& at, const glm::vec3& size) {
    GameObject& object = eng.CreateObject(name, &figure);
    object.AddComponent<MeshRenderer>([&size](MeshRenderer& mesh) { mesh.size = size; });
    object.transform().localPosition = at;
    object.transform().localRotation = restTilt;
    return &object.transform();
  }

  Transform& part(const std::string& name) { return *figure.transform().Find(name); }
  // The part's turn away from its rest pose, in the figure's frame.
  glm::quat Turn(const std::string& name) { return part(name).localRotation * glm::inverse(restTilt); }
  // ...about the figure's x axis, in degrees.
  float SwingDegrees(const std::string& name) {
    const glm::vec3 along = Turn(name) * glm::vec3(0, 0, 1);
    return glm::degrees(std::atan2(-along.y, along.z));
  }
  // Where an arm hanging down (-y at rest) points now, in the figure's frame.
  glm::vec3 ArmPointing(const std::string& name) { return Turn(name) * glm::vec3(0, -1, 0); }
  glm::vec3 BodyUp() { return Turn("Body") * glm::vec3(0, 1, 0); }
};

TEST_F(AnimatorTest, TriggersStartTheirMappedStateOrTheirOwnNameAndRestartTheStateClock) {
  EXPECT_EQ(animator->state(), "Idle");
  Frames(30);
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-9);

  const struct {
    const char* trigger;
    const char* state;
  } cases[] = {{"Walk", "Walking"}, {"Caught", "Caught"}, {"Dead", "Dead"}, {"Dead", "Dead"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    animator->SetTrigger(c.trigger);
    EXPECT_EQ(animator->state(), c.state);
    EXPECT_EQ(animator->stateTime(), 0);
    Frames(12);
    EXPECT_NEAR(animator->stateTime(), 0.2, 1e-9);
  }
  EXPECT_TRUE(trace->Events().empty()) << "animation is not a trace event";
}

TEST_F(AnimatorTest, EachStateMovesItsPartsOfTheRig) {
  const struct {
    const char* trigger;
    const char* part;
  } cases[] = {{"Idle", "Body"},     {"Idle", "Head"},      {"Walk", "LeftLeg"}, {"Walk", "RightArm"},
               {"Chase", "LeftLeg"}, {"Attack", "LeftArm"}, {"Death", "Body"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.trigger) + " moves " + c.part);
    animator->SetTrigger(c.trigger);
    Frames(1);
    const glm::vec3 firstPosition = part(c.part).localPosition;
    const glm::quat firstRotation = part(c.part).localRotation;
    float largestChange = 0;
    for (int i = 0; i < 90; ++i) {
      Frames(1);
      largestChange = std::max({largestChange, glm::length(part(c.part).localPosition - firstPosition),
                                1 - std::abs(glm::dot(part(c.part).localRotation, firstRotation))});
    }
    EXPECT_GT(largestChange, 1e-4f);
  }
}

TEST_F(AnimatorTest, WalkingSwingsLegsAgainstEachOtherAndRunningSwingsFurther) {
  const auto widestSwing = [&](const char* trigger) {
    animator->SetTrigger(trigger);
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      EXPECT_NEAR(SwingDegrees("LeftLeg"), -SwingDegrees("RightLeg"), 1e-3f);
      widest = std::max(widest, std::abs(SwingDegrees("LeftLeg")));
    }
    return widest;
  };
  const float walking = widestSwing("Walk");
  const float running = widestSwing("Run");
  EXPECT_GT(walking, 10.0f);
  EXPECT_GT(running, walking);

  animator->SetTrigger("Idle");
  Frames(1);
  EXPECT_NEAR(SwingDegrees("LeftLeg"), 0, 1e-3f) << "legs return to their rest pose";
  EXPECT_LT(glm::length(part("LeftLeg").localPosition - glm::vec3(-0.1f, 0.8f, 0)), 1e-6f);
}

TEST_F(AnimatorTest, CaughtRaisesTheArmsForwardFromTheShoulders) {
  const float shoulderHeight = 1.4f + kArmLength / 2 * std::cos(glm::radians(10.0f));
  for (const char* trigger : {"Caught", "Attack"}) {
    SCOPED_TRACE(trigger);
    animator->SetTrigger(trigger);
    Frames(30);
    for (const char* arm : {"LeftArm", "RightArm"}) {
      EXPECT_GT(glm::dot(ArmPointing(arm), glm::vec3(0, 0, 1)), 0.99f);
      EXPECT_NEAR(part(arm).localPosition.y, shoulderHeight, 1e-3f) << "level with the shoulder";
      EXPECT_GT(part(arm).localPosition.z, kArmLength / 2 * 0.9f) << "held out in front";
    }
  }
}

TEST_F(AnimatorTest, DyingSinksTheFigureToSitSlumpedOnTheFloorLegsOutInFront) {
  const float legHalfThickness = 0.09f;
  const float standingHead = 1.7f;
  for (const char* trigger : {"Dead", "Death"}) {
    SCOPED_TRACE(trigger);
    animator->SetTrigger("Idle");
    Frames(1);
    animator->SetTrigger(trigger);
    Frames(24);  // 0.4 s: on the way down
    EXPECT_LT(glm::dot(ArmPointing("LeftLeg"), glm::vec3(0, 0, 1)), 0.95f) << "not sitting yet";
    EXPECT_GT(part("LeftLeg").localPosition.y, legHalfThickness + 0.1f);
    Frames(36);  // 1 s
    for (int settle = 0; settle < 2; ++settle) {
      for (const char* leg : {"LeftLeg", "RightLeg"}) {
        SCOPED_TRACE(leg);
        EXPECT_GT(glm::dot(ArmPointing(leg), glm::vec3(0, 0, 1)), 0.99f) << "legs out in front";
        EXPECT_NEAR(part(leg).localPosition.y, legHalfThickness, 0.03f) << "resting on the floor, not in it";
      }
      EXPECT_GT(BodyUp().y, 0.9f) << "sitting up, not lying flat";
      EXPECT_LT(BodyUp().z, -0.1f) << "leaning back";
      EXPECT_LT(part("Head").localPosition.y, standingHead - 0.7f) << "sunk down with the body";
      EXPECT_GT((Turn("Head") * glm::vec3(0, 0, 1)).y, -1.0f);
      EXPECT_LT((Turn("Head") * glm::vec3(0, 0, 1)).y, -0.3f) << "head fallen forward";
      Frames(60);  // and it stays so
    }
  }
}

TEST_F(AnimatorTest, APartParentedToAnotherSinksWithItOnce) {
  GameObject& hat = eng.CreateObject("Hat", &part("Body").gameObject());
  hat.transform().localPosition = {0, 0.5f, 0};
  animator->rig.head = &hat.transform();
  animator->SetTrigger("Dead");
  Frames(60);
  const Transform& body = part("Body");
  // The hat keeps to the body's frame and takes only the head's own fall forward, not the body's
  // sinking and leaning a second time.
  const glm::vec3 headFall = glm::quat(glm::radians(glm::vec3(38, 0, 12))) * glm::vec3(0, 1, 0);
  EXPECT_NEAR(glm::dot(hat.transform().up(), body.up()), headFall.y, 1e-4f);
  EXPECT_NEAR(hat.transform().localPosition.y, 0.5f, 0.1f);
  EXPECT_LT(hat.transform().position().y, 1.5f - 0.7f) << "sunk with the body";
}

TEST_F(AnimatorTest, SlowMotionSlowsThePose) {
  eng.SetTimeScale(0.5);
  animator->SetTrigger("Dead");
  Frames(48);  // 0.8 s of frames, 0.4 s of game time
  EXPECT_NEAR(animator->stateTime(), 0.4, 1e-9);
  EXPECT_LT(glm::dot(ArmPointing("LeftLeg"), glm::vec3(0, 0, 1)), 0.95f) << "not down yet";
  Frames(48);
  EXPECT_GT(glm::dot(ArmPointing("LeftLeg"), glm::vec3(0, 0, 1)), 0.99f);
}

}  // namespace
}  // namespace engine::testing_engine
