#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/PhysicsTestFixture.h"

namespace engine::testing_physics {
namespace {

using Entries = std::vector<std::string>;

constexpr glm::vec3 kOutside{5, 0, 0};
constexpr glm::vec3 kInside{0, 0, 0};

// Ways an object enters a trigger: moved by game code as a kinematic body, pushed as a dynamic
// body, or walked in as the player.
struct MoverCase {
  const char* name;
  std::function<void(GameObject&)> make;
  std::function<void(GameObject&, glm::vec3)> place;
};

void Teleport(GameObject& object, glm::vec3 at) { object.transform().SetPosition(at); }

const MoverCase kMovers[] = {
    {"Kinematic", [](GameObject& o) { o.AddComponent<Rigidbody>([](Rigidbody& b) { b.isKinematic = true; }); },
     Teleport},
    {"Dynamic", [](GameObject& o) { o.AddComponent<Rigidbody>([](Rigidbody& b) { b.useGravity = false; }); }, Teleport},
    {"Character", [](GameObject& o) { o.AddComponent<CharacterController>(); },
     [](GameObject& o, glm::vec3 at) { o.GetComponent<CharacterController>()->Move(at - o.transform().position()); }},
};

class PhysicsTriggerTest : public PhysicsFixture, public ::testing::WithParamInterface<MoverCase> {
 protected:
  GameObject& Mover(glm::vec3 at) {
    GameObject& mover = eng.CreateObject("Mover");
    mover.transform().localPosition = at;
    if (GetParam().name != std::string("Character"))
      mover.AddComponent<SphereCollider>([](SphereCollider& c) { c.radius = 0.4f; });
    GetParam().make(mover);
    Listen(mover);
    return mover;
  }
  void Place(GameObject& mover, glm::vec3 at) { GetParam().place(mover, at); }
};

TEST_P(PhysicsTriggerTest, EntryIsReportedToBothSidesOncePerOverlap) {
  GameObject& zone = Trigger("Zone", {0, 0, 0}, glm::vec3(2));
  Listen(zone);
  GameObject& mover = Mover(kOutside);
  Frames(5);
  EXPECT_EQ(entries, Entries{});

  Place(mover, kInside);
  Frames(10);
  EXPECT_EQ(entries, (Entries{"Zone<Mover", "Mover<Zone"}));

  entries.clear();
  Place(mover, kOutside);
  Frames(5);
  EXPECT_EQ(entries, Entries{});
  Place(mover, kInside);
  Frames(5);
  EXPECT_EQ(entries, (Entries{"Zone<Mover", "Mover<Zone"}));
}

TEST_P(PhysicsTriggerTest, AListenerDestroyingItsObjectEndsTheEntry) {
  GameObject& star = Trigger("Star", {0, 0, 0}, glm::vec3(2));
  // The first listener picks the star up; nobody hears of the star after that.
  Listen(star).onEnter = [&](TriggerLog& self, GameObject&) { eng.Destroy(self.gameObject()); };
  Listen(star);
  GameObject& mover = Mover(kOutside);
  Frames(2);
  Place(mover, kInside);
  Frames(5);
  EXPECT_EQ(entries, Entries{"Star<Mover"});
}

TEST_P(PhysicsTriggerTest, AListenerDeactivatingTheOtherObjectSilencesIt) {
  GameObject& gate = Trigger("Gate", {0, 0, 0}, glm::vec3(2));
  Listen(gate).onEnter = [](TriggerLog&, GameObject& other) { other.SetActive(false); };
  GameObject& mover = Mover(kOutside);
  Frames(2);
  Place(mover, kInside);
  Frames(5);
  EXPECT_EQ(entries, Entries{"Gate<Mover"});
  // Brought back inside the gate, it counts as a new entry and is sent away again.
  mover.SetActive(true);
  Frames(5);
  EXPECT_EQ(entries, (Entries{"Gate<Mover", "Gate<Mover"}));
  EXPECT_FALSE(mover.activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsTriggerTest, ::testing::ValuesIn(kMovers),
                         [](const ::testing::TestParamInfo<MoverCase>& c) { return std::string(c.param.name); });

class PhysicsStaticTriggerTest : public PhysicsFixture {};

TEST_F(PhysicsStaticTriggerTest, StaticObjectsNeverEnterTriggers) {
  Listen(Trigger("Zone", {0, 0, 0}, glm::vec3(2)));
  GameObject& box = Box("Crate", kOutside, glm::vec3(1));
  Listen(box);
  GameObject& other = Trigger("Other", kOutside, glm::vec3(1));
  Frames(2);
  Teleport(box, kInside);
  Teleport(other, kInside);
  Frames(10);
  EXPECT_EQ(entries, Entries{});
}

TEST_F(PhysicsStaticTriggerTest, DisabledBehavioursAndInactiveTriggersHearNothing) {
  GameObject& zone = Trigger("Zone", {0, 0, 0}, glm::vec3(2));
  Listen(zone).SetEnabled(false);
  GameObject& mover = Ball("Mover", kOutside, 0.4f);
  Body(mover, true);
  Listen(mover);
  GameObject& off = Trigger("Off", {0, 0, 0}, glm::vec3(2));
  off.SetActive(false);
  Frames(2);
  Teleport(mover, kInside);
  Frames(5);
  EXPECT_EQ(entries, Entries{"Mover<Zone"});
}

TEST_F(PhysicsStaticTriggerTest, AMoverDestroyedByAnEarlierEntryIsSkipped) {
  // Two balls arrive in the same step; the first entry destroys both of them.
  GameObject& zone = Trigger("Zone", {0, 0, 0}, glm::vec3(4));
  GameObject* balls[2];
  for (int i = 0; i < 2; ++i) {
    balls[i] = &Ball("Ball", {10.0f + i, 0, 0}, 0.4f);
    Body(*balls[i], true);
  }
  Listen(zone).onEnter = [&](TriggerLog&, GameObject&) {
    for (GameObject* ball : balls) eng.Destroy(*ball);
  };
  Frames(2);
  Teleport(*balls[0], {-1, 0, 0});
  Teleport(*balls[1], {1, 0, 0});
  Frames(5);
  EXPECT_EQ(entries, Entries{"Zone<Ball"});
}

}  // namespace
}  // namespace engine::testing_physics
