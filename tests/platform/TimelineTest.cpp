/*
 * Plays keyframed motion on an object and checks where it is after a counted number of frames.
 * Activating the object starts the director, which then moves and turns the object by game time
 * until its duration is reached. The fixture leaves the object inactive, so a test can replace the
 * keyframes or the duration before starting playback.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/PlayableDirector.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

// A cut-scene camera, inactive until the level plays it, flying 10 units along x over 2 s while
// turning a quarter turn to face +x.
class TimelineTest : public EngineFixture {
 protected:
  GameObject& cutCam = eng.CreateObject("StartCutCam");
  PlayableDirector* director = nullptr;

  TimelineTest() {
    Frames(1);  // the first frame is 0 s long
    // Deactivated before the director is added, so that adding it does not start playback.
    cutCam.SetActive(false);
    director = &cutCam.AddComponent<PlayableDirector>([](PlayableDirector& d) {
      d.duration = 2;
      // Each keyframe holds a time in seconds, a position and Euler angles in degrees. Halfway, at
      // 1 s, this gives x = 5 and a yaw of 45 degrees.
      d.keyframes = {{0, {0, 1, 0}, {0, 0, 0}}, {2, {10, 1, 0}, {0, 90, 0}}};
    });
  }

  glm::vec3 position() const { return cutCam.transform().position(); }
  glm::vec3 facing() const { return cutCam.transform().forward(); }
};

TEST_F(TimelineTest, MovesItsObjectAlongTheKeyframesAndHoldsTheEnd) {
  Frames(30);
  // The first keyframe has y = 1, so a position of zero shows that nothing has been written yet.
  EXPECT_EQ(position(), glm::vec3(0)) << "an inactive timeline does not play";

  cutCam.SetActive(true);
  EXPECT_TRUE(director->playing());
  Frames(60);  // half the duration
  EXPECT_NEAR(director->time(), 1.0, 1e-9);
  EXPECT_NEAR(position().x, 5, 1e-4);
  EXPECT_NEAR(position().y, 1, 1e-4);
  // An eighth of a turn from +z towards +x points equally along both axes.
  const glm::vec3 halfway = glm::normalize(glm::vec3(1, 0, 1));
  EXPECT_GT(glm::dot(facing(), halfway), 0.9999f) << "turned an eighth of a turn";

  Frames(60);
  EXPECT_FALSE(director->playing());
  EXPECT_DOUBLE_EQ(director->time(), 2.0);
  Frames(60);
  EXPECT_DOUBLE_EQ(director->time(), 2.0);
  EXPECT_NEAR(position().x, 10, 1e-4) << "stays where it ended";
  EXPECT_GT(glm::dot(facing(), glm::vec3(1, 0, 0)), 0.9999f);
}

TEST_F(TimelineTest, SamplesBetweenUnevenKeyframesAndHoldsBeforeTheFirst) {
  director->duration = 4;
  director->keyframes = {{1, {0, 0, 0}, {0, 0, 0}}, {2, {2, 0, 0}, {0, 0, 0}}, {4, {2, 0, 8}, {0, 0, 0}}};
  cutCam.SetActive(true);
  // At 60 frames a second, 30 frames is 0.5 s, before the first keyframe, so its position holds.
  // 90 frames is halfway from 1 s to 2 s, giving x = 1; 150 is a quarter of the way from 2 s to 4
  // s, giving z = 2. The last two are at and past the end.
  const struct {
    int frames;  // since the start
    glm::vec3 at;
  } cases[] = {{30, {0, 0, 0}}, {90, {1, 0, 0}}, {150, {2, 0, 2}}, {240, {2, 0, 8}}, {300, {2, 0, 8}}};
  int elapsed = 0;
  for (const auto& c : cases) {
    Frames(c.frames - elapsed);
    elapsed = c.frames;
    SCOPED_TRACE(c.frames);
    EXPECT_LT(glm::length(position() - c.at), 1e-4f);
  }
}

TEST_F(TimelineTest, RestartsFromTheBeginningEachTimeItsObjectIsActivated) {
  cutCam.SetActive(true);
  Frames(150);
  ASSERT_FALSE(director->playing());

  cutCam.SetActive(false);
  // Moved well away, so the check below can pass only if activation itself puts the object on the
  // first keyframe.
  cutCam.transform().SetPosition({-3, -3, -3});
  cutCam.SetActive(true);
  EXPECT_TRUE(director->playing());
  EXPECT_EQ(director->time(), 0);
  EXPECT_LT(glm::length(position() - glm::vec3(0, 1, 0)), 1e-5f) << "at the first keyframe before the next frame";
  Frames(60);
  EXPECT_NEAR(position().x, 5, 1e-4);
}

TEST_F(TimelineTest, SlowMotionStretchesTheCutScene) {
  eng.SetTimeScale(0.5);
  cutCam.SetActive(true);
  Frames(120);  // 2 s of frames, 1 s of game time
  EXPECT_TRUE(director->playing());
  EXPECT_NEAR(position().x, 5, 1e-4);
  Frames(120);
  EXPECT_FALSE(director->playing());
  EXPECT_NEAR(position().x, 10, 1e-4);
}

TEST_F(TimelineTest, WithoutKeyframesItOnlyCountsTime) {
  // With no keyframes the director has nothing to write, so the position set next must survive
  // playback.
  director->keyframes.clear();
  cutCam.transform().SetPosition({4, 5, 6});
  cutCam.SetActive(true);
  Frames(119);
  EXPECT_TRUE(director->playing());
  Frames(1);
  EXPECT_FALSE(director->playing()) << "ends on the frame that reaches its duration";
  EXPECT_EQ(position(), glm::vec3(4, 5, 6));
}

}  // namespace
}  // namespace engine::testing_engine
