/*
 * Drives a first-person player through the engine fixture and checks where it looks, how far it
 * walks and runs, and how it falls. Each test builds a player with MakePlayer on one shared floor,
 * gives it input or a target, steps time with Frames, and then reads the transforms back.
 * Distances stand for speeds because the frames are a sixtieth of a second long: 60 of them make
 * one second, so metres moved equal metres per second. Look changes are read straight after the
 * call, while movement needs frames to pass. Tests with several cases destroy their player at the
 * end of each pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/input/Controls.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/player/FirstPersonController.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// A turn about the vertical axis. The tests rely on 0 degrees facing +z and positive angles
// turning toward +x, so Yaw(90) faces (1, 0, 0) and Yaw(180) faces (0, 0, -1).
glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// The player as the levels build it: body with the controller, view as its first child with the
// camera. It is placed while inactive and then activated, as the game does.
class FirstPersonTest : public EngineFixture {
 protected:
  PhysicsWorld physics{eng};

  FirstPersonTest() {
    Frames(1);  // the first frame is 0 s long
    GameObject& floor = eng.CreateObject("Floor");
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0. The heights
    // expected further down are measured from there.
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>([](BoxCollider& box) { box.size = {200, 1, 200}; });
  }

  // The caller gets a live player whose heading comes from yawDegrees. The default view offset
  // puts the eye 0.7 above the body's centre, so a body at y = 0.9 looks out from 1.6.
  FirstPersonController& MakePlayer(const glm::vec3& at, float yawDegrees, const glm::vec3& viewOffset = {0, 0.7f, 0}) {
    GameObject& body = eng.CreateObject("Player");
    body.SetActive(false);
    GameObject& view = eng.CreateObject("View", &body);
    view.transform().localPosition = viewOffset;
    view.AddComponent<Camera>();
    body.transform().SetPosition(at);
    body.transform().SetRotation(Yaw(yawDegrees));
    body.AddComponent<CharacterController>();
    auto& player = body.AddComponent<FirstPersonController>();
    // Activation comes last because enabling reads the heading from the body's rotation. Activated
    // before SetRotation, the controller would start from the wrong yaw.
    body.SetActive(true);
    return player;
  }
};

TEST_F(FirstPersonTest, LookAtPointsTheViewAtTheTarget) {
  const struct {
    glm::vec3 player;
    glm::vec3 viewOffset;
    glm::vec3 target;
  } cases[] = {
      {{0, 0.9f, 0}, {0, 0.7f, 0}, {0, 1.6f, 10}},         // straight ahead
      {{0, 0.9f, 0}, {0, 0.7f, 0}, {5, 1.6f, 0}},          // to the right
      {{0, 0.9f, 0}, {0, 0.7f, 0}, {-3, 1.6f, -3}},        // behind
      {{0, 0.9f, 0}, {0, 0.7f, 0}, {2, 5, 2}},             // above
      {{0, 0.9f, 0}, {0, 0.7f, 0}, {1, 0, -1}},            // at the feet
      {{10, 3, -4}, {0.2f, 0.7f, 0.3f}, {4, 2, 6}},        // from a view off the body's axis
      {{-6, 0.9f, 8}, {0, 0.7f, 0}, {-6.5f, 0.2f, 7.2f}},  // close and below
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "target " << c.target.x << "," << c.target.y << "," << c.target.z);
    // No frames run in this test, so the body stays exactly where it was placed, and LookAt must
    // have turned the view by the time it returns.
    FirstPersonController& player = MakePlayer(c.player, 0, c.viewOffset);
    player.AddLook(37, -20);  // looking somewhere else first
    player.LookAt(c.target);
    const Transform& view = *player.view();
    // The direction is measured from the view's position after the turn. With an offset view,
    // turning the body also moves the eye, so aiming from the body's centre would miss. A dot
    // product above 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(view.forward(), glm::normalize(c.target - view.position())), 0.9999f);
    EXPECT_NEAR(glm::dot(view.right(), glm::vec3(0, 1, 0)), 0, 1e-5f) << "the view does not roll";
    eng.Destroy(player.gameObject());
  }
}

TEST_F(FirstPersonTest, LookIsHeldWithinThePitchLimit) {
  FirstPersonController& player = MakePlayer({0, 0.9f, 0}, 30);
  // The eye is at (0, 1.6, 0), so the target has no horizontal offset. The pitch runs into its
  // limit and the yaw keeps the 30 degrees it had.
  player.LookAt({0, 20, 0});  // straight up
  EXPECT_FLOAT_EQ(player.pitchDegrees(), player.maxPitchDegrees);
  EXPECT_NEAR(player.yawDegrees(), 30, 1e-3f) << "no heading to take from a point straight above";
  // For a unit forward vector the height component is the sine of the pitch, which ties the
  // reported angle to what the view really does.
  EXPECT_NEAR(player.view()->forward().y, std::sin(glm::radians(player.maxPitchDegrees)), 1e-5f);
  // Negative pitch looks down. The limit is the same in both directions, however large a single
  // step is.
  player.AddLook(0, -500);
  EXPECT_FLOAT_EQ(player.pitchDegrees(), -player.maxPitchDegrees);
}

TEST_F(FirstPersonTest, EnablingTakesTheHeadingTheGamePlacedItWith) {
  FirstPersonController& player = MakePlayer({0, 0.9f, 0}, 90);
  EXPECT_NEAR(player.yawDegrees(), 90, 1e-3f);
  Frames(10);
  EXPECT_GT(glm::dot(player.transform().forward(), glm::vec3(1, 0, 0)), 0.9999f);

  // Turns the player to face -z first, so its stored angles differ from both the old placement and
  // the new one. Re-enabling must replace them, not carry on from them.
  player.LookAt({0, 0, -5});
  GameObject& body = player.gameObject();
  body.SetActive(false);
  body.transform().SetRotation(Yaw(-45));
  // The sign is opposite to pitchDegrees: turning +z by -20 degrees about +x raises it, which the
  // controller reports as a pitch of +20.
  player.view()->localRotation = glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0));  // looking up
  body.SetActive(true);
  EXPECT_NEAR(player.yawDegrees(), -45, 1e-3f);
  EXPECT_NEAR(player.pitchDegrees(), 20, 1e-3f);
  // Frames run before the second check because a controller still holding old angles would write
  // them back over the transforms here.
  Frames(10);
  EXPECT_GT(glm::dot(player.view()->forward(),
                     Yaw(-45) * glm::vec3(0, std::sin(glm::radians(20.0f)), std::cos(glm::radians(20.0f)))),
            0.9999f);
}

TEST_F(FirstPersonTest, WalksAtWalkSpeedAlongItsFacingInScaledTime) {
  // Each component of a unit diagonal, about 0.707. Keys s and a together must cover walkSpeed in
  // total, not walkSpeed along both axes.
  const float s = std::sqrt(0.5f);
  const struct {
    const char* name;
    float yaw;
    glm::vec2 moveInput;
    const char* keys;  // held keys
    double timeScale;
    glm::vec3 direction;  // per walkSpeed-second
  } cases[] = {
      {"forward, facing +x", 90, {0, 1}, "", 1, {1, 0, 0}},
      {"key w, facing +z", 0, {0, 0}, "w", 1, {0, 0, 1}},
      {"strafe right", 0, {1, 0}, "", 1, {1, 0, 0}},
      {"keys s and a, no faster on the diagonal", 0, {0, 0}, "sa", 1, {-s, 0, -s}},
      {"half time scale", 180, {0, 1}, "", 0.5, {0, 0, -0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts the scale back before settling, so the 30 frames below are a full half second whatever
    // the previous case used.
    eng.SetTimeScale(1);
    FirstPersonController& player = MakePlayer({3, 0.95f, -2}, c.yaw);
    Frames(30);  // settles onto the floor
    const glm::vec3 start = player.transform().position();
    EXPECT_NEAR(start.y, 0.9f, 0.05f);

    eng.SetTimeScale(c.timeScale);
    player.SetMoveInput(c.moveInput);
    // Each character of the string is one key name, so "sa" holds both s and a.
    for (const char* key = c.keys; *key; ++key) eng.input.SetKeyHeld(std::string(1, *key), true);
    Frames(60);
    player.SetMoveInput({0, 0});
    // Held keys live in the engine's input, which outlasts this player. One left down would steer
    // the next case's player too.
    for (const char* key = c.keys; *key; ++key) eng.input.SetKeyHeld(std::string(1, *key), false);

    const glm::vec3 moved = player.transform().position() - start;
    // At scale 1 the 60 frames give one second, so direction is a unit vector. At scale 0.5 only
    // half a second passes for the player, hence the length of 0.5.
    const glm::vec3 expected = c.direction * player.walkSpeed;
    EXPECT_NEAR(moved.x, expected.x, 0.05f);
    EXPECT_NEAR(moved.z, expected.z, 0.05f);
    EXPECT_NEAR(moved.y, 0, 0.02f) << "stays on the floor";
    eng.Destroy(player.gameObject());
    Frames(1);
  }
}

TEST_F(FirstPersonTest, FallsUnderGravityAndLandsOnTheFloor) {
  FirstPersonController& player = MakePlayer({0, 5, 0}, 0);
  auto& controller = *player.gameObject().GetComponent<CharacterController>();
  Frames(30);
  EXPECT_FALSE(controller.isGrounded());
  const float dropped = 5 - player.transform().position().y;
  // Half of 9.81 times 0.5 squared is about 1.23. Adding up the fall in steps of a sixtieth can
  // differ from the formula by about 0.04, which the tolerance of 0.06 covers.
  EXPECT_NEAR(dropped, 0.5f * 9.81f * 0.25f, 0.06f) << "half a second of free fall";

  // Falling the 4.1 from y = 5 to the resting height of 0.9 takes about 0.91 s. By now 2 s have
  // passed, so the landing is well over.
  Frames(90);
  EXPECT_TRUE(controller.isGrounded());
  EXPECT_NEAR(player.transform().position().y, 0.9f, 0.05f);
  Frames(60);
  EXPECT_NEAR(player.transform().position().y, 0.9f, 0.05f) << "and stays there";
}

// Run is held on either Shift or the pad's LB, or on whatever it is bound to; other controls walk.
TEST_F(FirstPersonTest, RunsWhileARunControlIsHeld) {
  const struct {
    const char* control;
    bool pad;
    const char* reboundTo;  // the pad's run, bound here first
    bool runs;
  } cases[] = {
      {"Left Shift", false, "", true},    {"Right Shift", false, "", true}, {"leftshoulder", true, "", true},
      {"rightshoulder", true, "", false}, {"x", true, "x", true},           {"leftshoulder", true, "x", false},
  };
  Controls controls{eng};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (*c.reboundTo ? " with run on the pad's " + std::string(c.reboundTo) : ""));
    // Bindings belong to the engine and outlast a case, so a rebinding made by an earlier row must
    // be undone here.
    eng.input.bindings.ResetToDefaults();
    // Binding the pad's run to x takes it off leftshoulder, which is why the last row expects a
    // walk.
    if (*c.reboundTo) eng.input.bindings.Bind(Action::Run, BindingSlot::Gamepad, c.reboundTo);
    FirstPersonController& player = MakePlayer({3, 0.95f, -2}, 0);
    Frames(30);
    eng.input.SetGameplayControl(true);  // in play
    controls.RefreshCapture();
    const glm::vec3 start = player.transform().position();
    // Movement is set directly on the player, so the control under test can only affect the speed.
    player.SetMoveInput({0, 1});
    if (c.pad) {
      controls.GamepadButtonDown(c.control);
    } else {
      controls.KeyDown(c.control);
    }
    Frames(60);
    if (c.pad) {
      controls.GamepadButtonUp(c.control);
    } else {
      controls.KeyUp(c.control);
    }
    player.SetMoveInput({0, 0});
    const float moved = glm::length(player.transform().position() - start);
    // One second of movement, so the distance is compared with the speed itself.
    EXPECT_NEAR(moved, c.runs ? player.runSpeed : player.walkSpeed, 0.05f);
    eng.Destroy(player.gameObject());
    Frames(1);
  }
}

}  // namespace
}  // namespace engine::testing_engine
