// The footprint spawner: which target gets a trail, one walker at a time, levels 0 and 1 only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/FootPrintTrailTest.h"

namespace gameplay_test {
namespace {

// Measures from the origin, so it is right only for scenes that keep the default spawn position.
// Height is left out because the agent may sit slightly off the floor.
float HorizontalFromSpawner(const FootPrintMovement& walker) {
  const glm::vec3 at = walker.transform().position();
  return glm::length(glm::vec2(at.x, at.z));
}

TEST(InstantiateFootSteps, OnlyLevelsZeroAndOneHaveATrail) {
  // Half a second is time enough for a walker to appear. On the other levels the spawner must also
  // have switched itself off, not merely found no target.
  for (const int level : {0, 1, 2, 5, 9}) {
    TrailScene trail(level, {{6, 0, 0}}, {});
    trail.scene.Seconds(0.5);
    EXPECT_EQ(trail.spawner->enabled(), level <= 1) << level;
    EXPECT_EQ(trail.Walkers().size(), level <= 1 ? 1u : 0u) << level;
  }
}

// With the counter at n the spawner tries PickAble n first and, if that is inactive or past the
// end, Interactable n - 1. At 0 there is no usable object to fall back on. With the counter at 1
// and PickAble 1 hidden, the trail leads to Interactable 0.
TEST(InstantiateFootSteps, TargetFollowsTheCheckpointCounter) {
  struct Case {
    int counter;
    std::vector<bool> pickAbleActive;
    std::vector<bool> interactableActive;
    const char* target;  // "PickAble<i>", "Interactable<i>" or "" for no walker
  };
  const Case cases[] = {
      {0, {true, true}, {true}, "PickAble0"},
      {0, {false, true}, {true}, ""},  // nothing usable yet at the start
      {1, {true, true}, {true, true}, "PickAble1"},
      {1, {true, false}, {true, true}, "Interactable0"},
      {2, {true, true}, {true, true}, "Interactable1"},
      {2, {true, true}, {true, false}, ""},
      {3, {true, true}, {true, true}, ""},  // past the end of both
  };
  for (const Case& c : cases) {
    std::vector<glm::vec3> picks, usables;
    // The two kinds lie on opposite sides, 6 or more units out. That is beyond the 2 units that
    // count as arrival, so a walker is still alive when it is inspected.
    for (std::size_t i = 0; i < c.pickAbleActive.size(); ++i) picks.push_back({6, 0, 3.0f * i});
    for (std::size_t i = 0; i < c.interactableActive.size(); ++i) usables.push_back({-6, 0, 3.0f * i});
    TrailScene trail(0, picks, usables);
    // The scene gives all targets of a kind the same name, so they are numbered here to tell which
    // one was chosen.
    for (std::size_t i = 0; i < picks.size(); ++i) {
      trail.record().PickAble[i]->name = "PickAble" + std::to_string(i);
      trail.record().PickAble[i]->SetActive(c.pickAbleActive[i]);
    }
    for (std::size_t i = 0; i < usables.size(); ++i) {
      trail.record().Interactable[i]->name = "Interactable" + std::to_string(i);
      trail.record().Interactable[i]->SetActive(c.interactableActive[i]);
    }
    // Set before the first frame, so the spawner does not choose a target from the starting
    // counter.
    trail.scene.game->CheckPoint = c.counter;
    trail.scene.Frames(3);
    SCOPED_TRACE("counter " + std::to_string(c.counter));
    if (std::string(c.target).empty()) {
      EXPECT_TRUE(trail.Walkers().empty());
      EXPECT_FALSE(trail.spawner->InstantiatedFootPrint);
      continue;
    }
    ASSERT_NE(trail.Walker(), nullptr);
    EXPECT_EQ(trail.WalkerTarget()->name, c.target);
    EXPECT_EQ(trail.spawner->InstantiatedFootPrint.Get(), &trail.Walker()->gameObject());
    EXPECT_TRUE(trail.Walker()->chk);
    // The walker is a root object, so it does not move or disappear with the spawner.
    EXPECT_EQ(trail.Walker()->gameObject().transform().parent(), nullptr);
  }
}

TEST(InstantiateFootSteps, AHiddenTargetGetsATrailOnceShown) {
  TrailScene trail(1, {{6, 0, 0}}, {});
  trail.record().PickAble[0]->SetActive(false);
  // A full second without a target must not make the spawner give up: it looks again later, and
  // one frame after the target is shown the walker is there.
  trail.scene.Seconds(1);
  EXPECT_TRUE(trail.Walkers().empty());
  trail.record().PickAble[0]->SetActive(true);
  trail.scene.Frames(1);
  ASSERT_NE(trail.Walker(), nullptr);
  EXPECT_LT(HorizontalFromSpawner(*trail.Walker()), 0.05f) << "from the spawner";
}

TEST(InstantiateFootSteps, OneWalkerAtATimeAndANewOneAfterThePickUp) {
  TrailScene trail(0, {{8, 0, 0}, {-8, 0, 0}}, {});
  // By 1.5 s the walker has left the spawner but is far from its target 8 units away. The
  // closeness check at the end can therefore only be met by a new walker.
  trail.scene.Seconds(1.5);
  ASSERT_NE(trail.Walker(), nullptr);
  // A handle, not the address: the next walker may be allocated where the first one was.
  const engine::Ref<FootPrintMovement> first(trail.Walker());
  EXPECT_EQ(trail.WalkerTarget(), trail.record().PickAble[0]);

  // The player picks the object up: it is destroyed and the counter moves on.
  trail.scene.eng.Destroy(*trail.record().PickAble[0]);
  trail.scene.game->CheckPoint = 1;
  // The hand-over takes two frames: in the first the old walker finds its target gone and removes
  // itself, in the second the spawner sees the place free and sends the next one.
  trail.scene.Frames(1);
  EXPECT_TRUE(trail.Walkers().empty()) << "the walker removed itself";
  trail.scene.Frames(1);
  ASSERT_NE(trail.Walker(), nullptr);
  EXPECT_FALSE(first) << "the first walker should be gone";
  EXPECT_EQ(trail.WalkerTarget(), trail.record().PickAble[1]);
  EXPECT_LT(HorizontalFromSpawner(*trail.Walker()), 0.05f);
}

TEST(InstantiateFootSteps, ASpawnerBesideItsTargetSendsWalkersThatEndAtOnce) {
  // At 1.5 units the target is already within the arrival distance of 2, so a walker ends on its
  // first step and the spawner sends another.
  TrailScene trail(0, {{1.5f, 0, 0}}, {});
  for (int i = 0; i < 30; ++i) {
    trail.scene.Frames(1);
    EXPECT_LE(trail.Walkers().size(), 1u);
  }
  // Sending and ending take a frame each, so 30 frames make about 15 walkers of three objects, a
  // root and two feet. Left behind, those 45 objects alone would pass the limit of 40.
  EXPECT_LT(trail.scene.eng.ObjectCount(), 40u) << "finished walkers are cleared away";
}

}  // namespace
}  // namespace gameplay_test
