/*
 * Runs tweens on a panel's image and text and on transforms, then checks values, completions and
 * how many tweens the engine still holds. Each Do function registers a tween with the engine and
 * returns it, so ease, loops, clock and completion can be chained on. Stepping frames advances the
 * tweens; one that finishes sets its exact target, reports completion once and is dropped. The
 * last test checks the ease curves directly, without an engine.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

using ::testing::ElementsAre;

class TweenTest : public EngineFixture {
 protected:
  // Tweens start after frame 1 (time 0), so N frames of 1/60 s advance them by N/60 s.
  TweenTest() { Frames(1); }

  GameObject& panel = eng.CreateObject("Panel");
  Image& image = panel.AddComponent<Image>();
  Text& text = panel.AddComponent<Text>();
  int completions = 0;
  // The callback holds the fixture's address and counts into it, so several tweens can share one
  // counter.
  std::function<void()> Completed() {
    return [this] { ++completions; };
  }
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExactWithOneCompletion) {
  image.fillAmount = 0;
  DoFillAmount(image, 1.0f, 1.0).OnComplete(Completed());
  Frames(30);
  // Half the time on the out-quad curve gives 1 - (1 - 0.5)^2 = 0.75, where a linear tween would
  // give 0.5.
  EXPECT_NEAR(image.fillAmount, 0.75f, 1e-4f);
  Frames(30);
  // Exact on purpose: the tween must set its target at the end and not stop at a rounded value
  // near it.
  EXPECT_EQ(image.fillAmount, 1.0f);
  EXPECT_EQ(completions, 1);
  Frames(30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(eng.tweens.Count(), 0u);
}

// Every kind of tween lands on its target on the frame its duration ends, even when the start and
// target values do not add up exactly in floating point and the frames do not sum to the duration.
struct EndCase {
  // Also used as the suffix of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  // Must start a 2 s tween, because the shared test counts 119 frames and then one more.
  std::function<Tween&(GameObject& object, Image&, Text&)> start;
  std::function<void(GameObject& object, Image&, Text&)> expectAtTarget;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class TweenEndTest : public TweenTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TweenEndTest, ReachesTheTargetExactlyOnTheLastFrame) {
  const EndCase& c = GetParam();
  GameObject& parent = eng.CreateObject("Rig");
  // The offset makes local and world positions differ. Reaching world (3, 2, 1) under this parent
  // needs the local position (2.5, 1.75, 2).
  parent.transform().localPosition = {0.5f, 0.25f, -1.0f};
  GameObject& object = eng.CreateObject("Mover", &parent);
  object.transform().localPosition = {0.7f, 0.6f, 0.3f};
  object.transform().localScale = glm::vec3(0.7f);
  image.fillAmount = 0.5f;
  image.color = {0.7f, 0.6f, 0.3f, 0.6f};
  text.color = {0.7f, 0.6f, 0.3f, 0.6f};
  int done = 0;
  c.start(object, image, text).OnComplete([&] { ++done; });
  // 119 frames is about 1.983 s, so completion here would be one frame early.
  Frames(119);  // 2 s tweens
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(done, 1);
  c.expectAtTarget(object, image, text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TweenEndTest,
    ::testing::Values(
        EndCase{"FillAmount", [](GameObject&, Image& i, Text&) -> Tween& { return DoFillAmount(i, 0.2f, 2); },
                [](GameObject&, Image& i, Text&) { EXPECT_EQ(i.fillAmount, 0.2f); }},
        EndCase{"ImageColor",
                [](GameObject&, Image& i, Text&) -> Tween& { return DoColor(i, Color(0.1f, 0.2f, 0.1f, 0.2f), 2); },
                [](GameObject&, Image& i, Text&) { EXPECT_EQ(i.color, Color(0.1f, 0.2f, 0.1f, 0.2f)); }},
        EndCase{"TextColor",
                [](GameObject&, Image&, Text& label) -> Tween& { return DoColor(label, colors::clear, 2); },
                [](GameObject&, Image&, Text& label) { EXPECT_EQ(label.color, colors::clear); }},
        EndCase{"Scale", [](GameObject& o, Image&, Text&) -> Tween& { return DoScale(o.transform(), 0.2f, 2); },
                [](GameObject& o, Image&, Text&) { EXPECT_EQ(o.transform().localScale, glm::vec3(0.2f)); }},
        EndCase{
            "LocalMove",
            [](GameObject& o, Image&, Text&) -> Tween& {
              return DoLocalMove(o.transform(), {0.1f, 0.2f, -0.9f}, 2);
            },
            [](GameObject& o, Image&, Text&) { EXPECT_EQ(o.transform().localPosition, glm::vec3(0.1f, 0.2f, -0.9f)); }},
        EndCase{"Move",
                [](GameObject& o, Image&, Text&) -> Tween& {
                  return DoMove(o.transform(), {3.0f, 2.0f, 1.0f}, 2);
                },
                [](GameObject& o, Image&, Text&) {
                  const glm::vec3 at = o.transform().position();
                  // The world position is worked out through the parent, which can round, so this
                  // kind is compared with a tolerance.
                  EXPECT_NEAR(at.x, 3.0f, 1e-6f);
                  EXPECT_NEAR(at.y, 2.0f, 1e-6f);
                  EXPECT_NEAR(at.z, 1.0f, 1e-6f);
                }},
        EndCase{
            "OutBounce",
            [](GameObject&, Image& i, Text&) -> Tween& { return DoFillAmount(i, 0.2f, 2).SetEase(Ease::OutBounce); },
            [](GameObject&, Image& i, Text&) { EXPECT_EQ(i.fillAmount, 0.2f); }}),
    [](const auto& test) { return std::string(test.param.name); });

// Yaw of the object's forward direction, in degrees, -180..180.
float Yaw(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  // With +z as zero, x is the sine and z the cosine of the yaw. Facing +x gives 90, and a turn of
  // 350 degrees reads as -10.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// From 350 to 10 degrees is 20 degrees through zero but 340 the other way. One tween works on
// world rotation and the other on local rotation under a parent turned by 90, so both paths are
// covered.
TEST_F(TweenTest, RotationsTurnTheShortWayRoundThroughZero) {
  GameObject& world = eng.CreateObject("World");
  world.transform().SetEulerAngles({0, 350, 0});
  GameObject& rig = eng.CreateObject("Rig");
  rig.transform().SetEulerAngles({0, 90, 0});
  GameObject& local = eng.CreateObject("Local", &rig);
  local.transform().SetLocalEulerAngles({0, 350, 0});
  DoRotate(world.transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  DoLocalRotate(local.transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);

  for (int i = 1; i <= 60; ++i) {
    Frames(1);
    // Never further than 10 degrees from zero, which the long way round would pass.
    ASSERT_LE(std::abs(Yaw(world.transform().rotation())), 10.01f) << "frame " << i;
    ASSERT_LE(std::abs(Yaw(local.transform().localRotation)), 10.01f) << "frame " << i;
    // Halfway through a linear turn from -10 to 10 the yaw must be 0.
    if (i == 30) {
      EXPECT_NEAR(Yaw(world.transform().rotation()), 0.0f, 0.05f);
      EXPECT_NEAR(Yaw(local.transform().localRotation), 0.0f, 0.05f);
    }
  }
  EXPECT_NEAR(Yaw(world.transform().rotation()), 10.0f, 1e-3f);
  EXPECT_NEAR(Yaw(local.transform().localRotation), 10.0f, 1e-3f);
  EXPECT_NEAR(Yaw(local.transform().rotation()), 100.0f, 1e-3f);  // the parent's turn is kept
}

TEST_F(TweenTest, EndlessLoopGoesBackAndForthAndNeverCompletes) {
  image.fillAmount = 0;
  DoFillAmount(image, 1.0f, 1.0).SetEase(Ease::Linear).SetLoops(-1).OnComplete(Completed());
  // One pass takes 60 frames and every second pass runs backwards: frame 90 is halfway down, 120
  // is back at the start and 150 is halfway up again.
  const std::vector<std::pair<int, float>> expected{{30, 0.5f}, {60, 1.0f}, {90, 0.5f}, {120, 0.0f}, {150, 0.5f}};
  int at = 0;
  for (const auto& [frames, fill] : expected) {
    Frames(frames - at);
    at = frames;
    EXPECT_NEAR(image.fillAmount, fill, 1e-4f) << "after " << frames << " frames";
  }
  // Another 100 passes, each of which would be a chance to complete by mistake.
  Frames(6000);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(eng.tweens.Count(), 1u);
}

TEST_F(TweenTest, UnscaledTweenRunsAtFullSpeedWhileTheClockIsNearlyStopped) {
  // At this scale 60 frames add only about 1e-7 s of game time.
  eng.SetTimeScale(1e-7);
  image.fillAmount = 0;
  text.color = colors::black;
  DoFillAmount(image, 1.0f, 1.0).SetUpdate(true).OnComplete(Completed());
  // Without SetUpdate(true) this tween follows game time, so the text must stay almost black while
  // the image fills.
  DoColor(text, colors::white, 1.0);
  Frames(60);
  EXPECT_EQ(image.fillAmount, 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(text.color.r, 1e-4f);
}

TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutCompleting) {
  GameObject& doomed = eng.CreateObject("Doomed");
  Image& doomedImage = doomed.AddComponent<Image>();
  doomedImage.fillAmount = 0;
  DoFillAmount(doomedImage, 1.0f, 1.0).OnComplete(Completed());
  DoMove(doomed.transform(), {5, 0, 0}, 1.0).OnComplete(Completed());
  // A tween on a surviving object, to show that dropping the others does not disturb it.
  DoFillAmount(image, 0.0f, 1.0);
  Frames(10);
  eng.Destroy(doomed);
  Frames(100);  // the object is gone; a tween still writing to it would be a use after free
  EXPECT_EQ(completions, 0);
  // Zero covers both ways out: two tweens dropped with their target and one finished normally.
  EXPECT_EQ(eng.tweens.Count(), 0u);
  EXPECT_EQ(image.fillAmount, 0.0f);
}

TEST_F(TweenTest, TweenStartedFromACompletionRunsToItsOwnEnd) {
  image.fillAmount = 0;
  std::vector<std::string> order;
  // Each completion starts the next tween, so the engine must accept new tweens while it is
  // reporting a finished one. The callbacks refer to the local list, which outlives the frames
  // stepped below.
  DoFillAmount(image, 1.0f, 0.5).OnComplete([&] {
    order.push_back("filled");
    DoFillAmount(image, 0.0f, 0.5).OnComplete([&] {
      order.push_back("emptied");
      DoScale(panel.transform(), 2.0f, 0.5).OnComplete([&] { order.push_back("grown"); });
    });
  });
  // The three tweens need 90 frames in all; the other 30 leave room for one that begins a frame
  // late.
  Frames(120);
  EXPECT_THAT(order, ElementsAre("filled", "emptied", "grown"));
  EXPECT_EQ(image.fillAmount, 0.0f);
  EXPECT_EQ(panel.transform().localScale, glm::vec3(2.0f));
  EXPECT_EQ(eng.tweens.Count(), 0u);
}

TEST(EaseTest, BounceCurvesStayWithinBoundsAndEndAtOne) {
  for (Ease ease : {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce}) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    // The ends must be exact, while the samples between them may stray by a rounding error of
    // 1e-6.
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    for (int i = 0; i <= 1000; ++i) {
      const float v = Evaluate(ease, static_cast<float>(i) / 1000);
      ASSERT_GE(v, -1e-6f) << "at " << i;
      ASSERT_LE(v, 1.0f + 1e-6f) << "at " << i;
    }
  }
  EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
}

}  // namespace
}  // namespace engine::testing_engine
