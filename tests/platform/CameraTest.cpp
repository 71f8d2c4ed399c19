/*
 * Checks which camera Camera::Main picks as cameras are switched on and off, disabled or
 * destroyed. Among those that are enabled and active along with their parents, the greatest depth
 * wins, and between equal depths the one activated last. With no candidate it returns null, which
 * the fixture turns into "(none)". Answers are compared right after a change; a frame is stepped
 * only where a destroyed camera has to be removed.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace engine::testing_engine {
namespace {

class CameraTest : public EngineFixture {
 protected:
  Camera& AddCamera(const std::string& name, float depth, GameObject* parent = nullptr) {
    return eng.CreateObject(name, parent).AddComponent<Camera>([depth](Camera& c) { c.depth = depth; });
  }
  std::string MainName() const {
    const Camera* main = Camera::Main(eng);
    return main ? main->gameObject().name : "(none)";
  }
};

TEST_F(CameraTest, TheMainCameraIsTheDeepestActiveOneAndFallsBackWhenItGoes) {
  EXPECT_EQ(MainName(), "(none)");
  Camera& player = AddCamera("PlayerCam", 0);
  Camera& cut = AddCamera("StartCutCam", 5);
  Camera& end = AddCamera("EndCutCam", 2);
  EXPECT_EQ(MainName(), "StartCutCam");

  cut.gameObject().SetActive(false);
  EXPECT_EQ(MainName(), "EndCutCam");

  eng.Destroy(end.gameObject());
  EXPECT_EQ(MainName(), "PlayerCam") << "a destroyed camera stops counting at once";
  Frames(1);
  // The cut camera is inactive and so off the list already; only the player's is left.
  EXPECT_EQ(eng.activeCameras, std::vector<Camera*>{&player}) << "and leaves the list when it is removed";

  cut.gameObject().SetActive(true);
  EXPECT_EQ(MainName(), "StartCutCam");
  // A plain field write, with no call to tell the engine, so the flag has to be read at look-up.
  cut.enabled = false;
  EXPECT_EQ(MainName(), "PlayerCam");

  player.gameObject().SetActive(false);
  EXPECT_EQ(MainName(), "(none)");
}

TEST_F(CameraTest, AmongEqualDepthsTheLatestActivatedWins) {
  Camera& first = AddCamera("First", 1);
  AddCamera("Second", 1);
  EXPECT_EQ(MainName(), "Second");
  first.gameObject().SetActive(false);
  first.gameObject().SetActive(true);
  EXPECT_EQ(MainName(), "First");
}

TEST_F(CameraTest, ACameraCountsOnlyWhileItsParentsAreActive) {
  GameObject& player = eng.CreateObject("Player");
  // Switched off before the camera is added, so View's depth of 3 loses to 0 until the parent is
  // active.
  player.SetActive(false);
  AddCamera("View", 3, &player);
  AddCamera("Overview", 0);
  EXPECT_EQ(MainName(), "Overview");
  player.SetActive(true);
  EXPECT_EQ(MainName(), "View");
  eng.Destroy(player);
  Frames(1);
  EXPECT_EQ(MainName(), "Overview");
  EXPECT_EQ(eng.activeCameras.size(), 1u);
}

}  // namespace
}  // namespace engine::testing_engine
