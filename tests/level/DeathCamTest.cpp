// The caught sequence: what happens at once, the slow-motion timings and the failed panel.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/DeathCam.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "support/GameplayFixture.h"

namespace gameplay_test {
namespace {

constexpr double kFrame = 1.0 / 60;
const glm::vec3 kCamStart{0, 2, -3};

// A level in play with the timer counting; the caught-animation body carries the camera rig, and
// DeathCam sits on an object inside it.
class CaughtScene {
 public:
  explicit CaughtScene(int level, double timeScale = 1) {
    scene.StartPlaying(level);
    GamePlayHandler& game = *scene.game;
    game.Player->SetActive(true);
    game.Player->transform().SetPosition({2, 1, 3});
    game.Player->transform().SetEulerAngles({0, 90, 0});
    game.Enemy->transform().SetPosition({2, 0, 6});
    game.TimeHandler->SetActive(true);
    engine::GameObject& body = *game.PlayerToShowAnimation;
    animator = &body.AddComponent<engine::Animator>();
    engine::GameObject& rig = scene.eng.CreateObject("CameraRig", &body);
    engine::GameObject& camera = scene.eng.CreateObject("DeathCamera", &rig);
    camera.transform().localPosition = kCamStart;
    cam = &camera.AddComponent<engine::Camera>();
    look = &scene.eng.CreateObject("Look", &body);
    look->AddComponent<DeathCam>([&](DeathCam& d) { d.Cam = cam; });
    scene.eng.SetTimeScale(timeScale);
    scene.Seconds(1);
    scene.trace->Clear();
  }

  // The enemy's caught actions activate the body; the sequence starts on the next frame.
  void Catch() {
    scene.game->PlayerToShowAnimation->SetActive(true);
    scene.Frames(1);
    startGame = scene.eng.time().time;
    startReal = scene.eng.time().unscaledTime;
  }
  // Steps frames until the failed panel shows; false if it never does within `limit` real seconds.
  bool UntilFailed(double limit = 30) {
    for (int i = 0; i < static_cast<int>(limit * 60) && !scene.shown(scene.hud->LevelFailed); ++i) scene.Frames(1);
    return scene.shown(scene.hud->LevelFailed);
  }
  std::vector<double> TimeScales() const {
    std::vector<double> values;
    for (const auto& e : scene.trace->Events("timescale")) values.push_back(e["value"]);
    return values;
  }

  GameplayScene scene;
  engine::Animator* animator = nullptr;
  engine::Camera* cam = nullptr;
  engine::GameObject* look = nullptr;
  double startGame = 0, startReal = 0;
};

TEST(DeathCam, CatchHidesTheHudStopsTheTimerAndShowsTheBody) {
  CaughtScene level(3);
  const float timeLeft = level.scene.timer->timeLeft;
  level.Catch();
  GamePlayHandler& game = *level.scene.game;
  EXPECT_FALSE(game.Player->activeSelf());
  EXPECT_FALSE(game.TimeHandler->activeSelf());
  EXPECT_FALSE(level.scene.shown(level.scene.hud->MainPanel));
  EXPECT_EQ(level.animator->state(), "Death");
  const engine::Transform& body = game.PlayerToShowAnimation->transform();
  EXPECT_NEAR(glm::distance(body.position(), glm::vec3(2, 1 - 0.9846f, 3)), 0, 1e-5);
  EXPECT_NEAR(glm::dot(body.rotation(), game.Player->transform().rotation()), 1, 1e-5) << "the player's rotation";
  // The enemy turns to the player, upright, the rig's carrier to the enemy.
  const glm::vec3 toPlayer = glm::normalize(glm::vec3(2, 0, 3) - glm::vec3(2, 0, 6));
  EXPECT_GT(glm::dot(game.Enemy->transform().forward(), toPlayer), 0.999f);
  EXPECT_GT(game.Enemy->transform().up().y, 0.999f) << "not tilted backwards";
  level.scene.Frames(1);
  const glm::vec3 toEnemy = glm::normalize(glm::vec3(2, 0, 6) - level.look->transform().position());
  EXPECT_GT(glm::dot(level.look->transform().forward(), toEnemy), 0.999f);

  level.scene.Seconds(5);
  EXPECT_FLOAT_EQ(level.scene.timer->timeLeft, timeLeft) << "the countdown stopped at the catch";
  EXPECT_FALSE(level.scene.shown(level.scene.hud->WatchVideoPanel));
}

TEST(DeathCam, FailedPanelOpensAfterNineAndAHalfGameSeconds) {
  struct Case {
    int level;
    double scaleBefore;
    double realSeconds;
    std::vector<double> scales;
  };
  const Case cases[] = {
      {4, 1, 13.5, {0.5, 1, 0.0000001}}, {9, 0.5, 15.0, {0.5, 1, 0.0000001}},  // level 9 is already in slow motion
  };
  for (const Case& c : cases) {
    CaughtScene level(c.level, c.scaleBefore);
    level.Catch();
    SCOPED_TRACE("level " + std::to_string(c.level));
    ASSERT_TRUE(level.UntilFailed());
    const auto& time = level.scene.eng.time();
    EXPECT_NEAR(time.time - level.startGame, 9.5, kFrame);
    EXPECT_NEAR(time.unscaledTime - level.startReal, c.realSeconds, kFrame);
    EXPECT_EQ(level.TimeScales(), c.scales);
    EXPECT_EQ(level.scene.Hooks(), (std::vector<std::string>{"FailStart", "FailBtnAd"}));
    EXPECT_EQ(level.scene.Effects(), (std::vector<std::string>{"PlayerDeath", "LevelFailed"}));
    EXPECT_EQ(level.scene.eng.routines().Count(), 0u) << "the sequence ended";
  }
}

TEST(DeathCam, SlowMotionStartsAfterTheFirstWaitAndTheCameraDriftsInGameTime) {
  CaughtScene level(2);
  level.Catch();
  level.scene.Seconds(1.45);
  EXPECT_DOUBLE_EQ(level.scene.eng.time().timeScale, 1);
  level.scene.Seconds(0.1);
  EXPECT_DOUBLE_EQ(level.scene.eng.time().timeScale, 0.5);
  ASSERT_TRUE(level.UntilFailed());
  // 9.5 of the tween's 10 s have passed, with the default out-quad ease.
  const glm::vec3 expected =
      kCamStart + (DeathCam::kCamTarget - kCamStart) * engine::Evaluate(engine::Ease::OutQuad, 0.95f);
  EXPECT_LT(glm::distance(level.cam->transform().localPosition, expected), 0.01f);
  EXPECT_GT(glm::distance(level.cam->transform().localPosition, DeathCam::kCamTarget), 0.001f);
}

}  // namespace
}  // namespace gameplay_test
