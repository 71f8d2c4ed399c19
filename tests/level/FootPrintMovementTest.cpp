// The footprint walker: a second standing with the feet shown, a second walking with them hidden,
// gone on arrival (height ignored) or when its target is.

#include <gtest/gtest.h>

#include "level/FootPrintTrailTest.h"

namespace gameplay_test {
namespace {

// FeetShown and FeetHidden are not opposites. With one foot on and the other off both return
// false, so a walker whose feet disagree fails whichever one is expected.
bool FeetShown(const FootPrintMovement& walker) {
  return walker.Child0->GetComponent<engine::MeshRenderer>()->enabled &&
         walker.Child1->GetComponent<engine::MeshRenderer>()->enabled;
}
bool FeetHidden(const FootPrintMovement& walker) {
  return !walker.Child0->GetComponent<engine::MeshRenderer>()->enabled &&
         !walker.Child1->GetComponent<engine::MeshRenderer>()->enabled;
}

TEST(FootPrintMovement, HopsTowardsTheTarget) {
  TrailScene trail(0, {{12, 0, 0}}, {});
  // The spawner sends the walker in the first frame and the walker takes its first step in the
  // second.
  trail.scene.Frames(2);
  FootPrintMovement* walker = trail.Walker();
  ASSERT_NE(walker, nullptr);
  EXPECT_EQ(walker->agent, walker->gameObject().GetComponent<engine::NavMeshAgent>());

  // Two frames and 0.8 s make about 0.83 s, still inside the first second, when the speed is held
  // at 0.
  trail.scene.Seconds(0.8);
  EXPECT_TRUE(FeetShown(*walker));
  EXPECT_FLOAT_EQ(walker->agent->speed, 0);
  const glm::vec3 at = walker->transform().position();
  EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 0.05f) << "stands in the show phase";

  // At about 1.33 s the walker has had a third of a second at 3.5 units a second, roughly 1.1
  // units, so 0.5 leaves room for the start.
  trail.scene.Seconds(0.5);  // walk phase
  EXPECT_TRUE(FeetHidden(*walker));
  EXPECT_FLOAT_EQ(walker->agent->speed, 3.5f);
  EXPECT_GT(walker->transform().position().x, 0.5f);

  trail.scene.Seconds(0.8);  // past 2 s: the clock starts again and the feet show
  EXPECT_LT(walker->time, 1.0f);
  EXPECT_TRUE(FeetShown(*walker));
  const float x = walker->transform().position().x;
  trail.scene.Seconds(0.3);
  EXPECT_NEAR(walker->transform().position().x, x, 0.15f) << "only the agent's stopping drift";
}

TEST(FootPrintMovement, ArrivalIgnoresHeight) {
  struct Case {
    glm::vec3 target;
    bool arrived;
  };
  // The limit is 2 units across the floor and exactly 2 is still outside. The first target is over
  // 5 units away in space but 1.99 on the floor, so it counts as reached.
  for (const Case c : {Case{{1.99f, 5, 0}, true}, Case{{2.0f, 0, 0}, false}, Case{{0, -4, 1.5f}, true}}) {
    TrailScene trail(0, {c.target}, {});
    trail.scene.Frames(1);  // the spawner sends it
    ASSERT_EQ(trail.Walkers().size(), 1u);
    const engine::Ref<engine::GameObject> walker(&trail.Walker()->gameObject());
    // Puts the walker exactly on the origin, because a small offset from the floor could tip the
    // 1.99 and 2.0 cases.
    walker->transform().SetPosition({0, 0, 0});
    trail.scene.Frames(1);  // its first step
    EXPECT_EQ(!walker, c.arrived) << c.target.x << ", " << c.target.y;
  }
}

TEST(FootPrintMovement, AWalkerWithoutATargetRemovesItself) {
  TrailScene trail(0, {}, {});
  // Without this the spawner could send walkers of its own and the final search would not be about
  // this one.
  trail.spawner->SetEnabled(false);
  const engine::Ref<engine::GameObject> walker(trail.scene.eng.Instantiate(FootPrintTemplate(), {}, {1, 0, 0, 0}));
  trail.scene.Frames(3);
  ASSERT_TRUE(walker) << "not running yet";
  // Until chk is set the walker does not act on its missing target, which is why it outlives the
  // three frames above.
  walker->GetComponent<FootPrintMovement>()->chk = true;
  trail.scene.Frames(1);
  EXPECT_TRUE(trail.scene.eng.FindObjectsOfType<FootPrintMovement>().empty());
}

}  // namespace
}  // namespace gameplay_test
