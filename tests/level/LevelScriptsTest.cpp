// The stories of levels 0 to 4: what each checkpoint makes usable or retires, the objective
// lines, the doors, and how and when each level ends.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "core/GameLayers.h"
#include "support/MiniGameplay.h"

namespace gameplay_test {
namespace {

class LevelScriptsTest : public MiniGameplay {
 protected:
  // The scene itself tags the first object of levels 0, 1, 3 and 4 usable; level 2's script does.
  void Start(int level, bool sceneTagsFirstObject = true) {
    Build(level, [&](GamePlayHandler& g) {
      if (sceneTagsFirstObject) {
        GameObject& first = *g.levels[static_cast<std::size_t>(level)].Interactable[0];
        first.tag = "Interactable";
        first.layer = GameLayer::Interactable;
      }
    });
    Frames(2);
    trace->Clear();
  }
  // Taps until the end cut-scene begins (the player leaves); the game time it began, or -1.
  double UntilClosing(double limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60) && player->activeSelf(); ++i) Frames(1);
    return player->activeSelf() ? -1 : eng.time().time;
  }
};

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }
glm::quat FromEuler(const glm::vec3& degrees) { return glm::quat(glm::radians(degrees)); }

struct Story {
  int level;
  std::vector<int> taps;                               // object index of each counted tap
  std::vector<std::optional<std::string>> objectives;  // the line each checkpoint writes, if any
  std::vector<std::vector<State>> states;              // every object's state after each checkpoint
  double endDelay;                                     // from the last checkpoint to the closing
};

TEST_F(LevelScriptsTest, EachStoryMovesItsObjectsWritesItsLinesAndEnds) {
  const std::vector<Story> stories = {
      {0, {0, 0}, {"Sit On Sofa", std::nullopt}, {{kUsable}, {kRetired}}, 0.0},
      {2,
       {0, 1},
       {"It Is Locked, Find Key To Unlock It", "Damn Its Locked Too"},
       {{kRetired, kUsable}, {kRetired, kRetired}},
       2.0},
      {3, {0, 0}, {"Great, Open The Locked Door", "Great Work"}, {{kUsable}, {kRetired}}, 2.0},
      {4, {0, 0}, {"Quickly Hide In Closet, He Is Coming", std::nullopt}, {{kUsable}, {kRetired}}, 2.0},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE("level " + std::to_string(story.level));
    eng.DestroySceneObjects();
    Start(story.level, story.level != 2);
    std::vector<std::string> expectedLines;
    for (std::size_t step = 0; step < story.taps.size(); ++step) {
      SCOPED_TRACE("checkpoint " + std::to_string(step));
      Use(Usable(story.level, story.taps[step]));
      if (story.objectives[step]) expectedLines.push_back(*story.objectives[step]);
      EXPECT_EQ(Objectives(), expectedLines);
      if (story.objectives[step]) {
        EXPECT_EQ(hud->InfoUpdate->text, *story.objectives[step]);
      }
      for (std::size_t k = 0; k < story.states[step].size(); ++k)
        EXPECT_EQ(StateOf(Usable(story.level, static_cast<int>(k))), story.states[step][k]) << "object " << k;
    }
    EXPECT_EQ(CheckPoints(), (std::vector<std::pair<int, int>>{{story.level, 0}, {story.level, 1}}));
    // The checkpoint ran at the end of the previous frame's step; the closing follows after the delay.
    const double lastCheckPoint = trace->Events("checkpoint").back()["t"].get<double>();
    if (story.endDelay > 0) {
      // Meanwhile the retired object takes no more taps.
      TapAt(Usable(story.level, story.taps.back()));
      EXPECT_EQ(gameplay->CheckPoint, 2);
    }
    if (story.endDelay > 0) {
      EXPECT_NEAR(UntilClosing(5) - lastCheckPoint, story.endDelay, 1e-6);
    } else {
      EXPECT_FALSE(player->activeSelf());
    }
    EXPECT_GT(UntilComplete(5), 0);
  }
}

TEST_F(LevelScriptsTest, LevelsZeroThreeAndFourStartWithNothingUsableOfTheirOwn) {
  for (const int level : {0, 3, 4}) {
    SCOPED_TRACE(level);
    eng.DestroySceneObjects();
    Start(level, false);
    TapAt(Usable(level, 0));
    Frames(2);
    EXPECT_EQ(gameplay->CheckPoint, 0);
    EXPECT_TRUE(CheckPoints().empty());
  }
}

TEST_F(LevelScriptsTest, AUseAfterTheLastCheckpointRunsNothing) {
  Start(3);
  GameObject& door = Usable(3, 0);
  Use(door);
  Use(door);
  door.tag = "Interactable";  // as if the scene left it usable
  door.layer = GameLayer::Interactable;
  Use(door);
  EXPECT_EQ(gameplay->CheckPoint, 3);
  EXPECT_EQ(CheckPoints().size(), 2u);
  EXPECT_GT(UntilComplete(6), 0);
}

TEST_F(LevelScriptsTest, LevelThreesDoorSwingsOpenWhenTheLineSaysGreatWork) {
  Start(3);
  GameObject& door = Usable(3, 0);
  const glm::quat closed = door.transform().localRotation;
  Use(door);
  EXPECT_TRUE(SameRotation(door.transform().localRotation, closed));
  Use(door);
  EXPECT_EQ(Objectives().back(), "Great Work");
  Frames(90);
  const float turned = glm::degrees(glm::angle(glm::inverse(closed) * door.transform().localRotation));
  EXPECT_NEAR(turned, 95.0f, 1.0f);
}

TEST_F(LevelScriptsTest, LevelTwoHidesEachDoorsSpriteWhenItIsTried) {
  Start(2, false);
  EXPECT_EQ(StateOf(Usable(2, 0)), kUsable);
  EXPECT_EQ(StateOf(Usable(2, 1)), kRetired);
  Use(Usable(2, 0));
  EXPECT_FALSE(mainDoorSprite->activeSelf());
  EXPECT_TRUE(miniDoorSprite->activeSelf());
  Use(Usable(2, 1));
  EXPECT_FALSE(miniDoorSprite->activeSelf());
}

TEST_F(LevelScriptsTest, LevelFourKeepsItsDoorHidden) {
  Start(4);
  EXPECT_FALSE(closetDoor->activeSelf());
  Use(Usable(4, 0));
  Use(Usable(4, 0));
  UntilComplete(6);
  EXPECT_FALSE(closetDoor->activeSelf());
}

class LevelOneTest : public LevelScriptsTest {
 protected:
  const glm::vec3 leftOpen{0, -109.876f, 0}, rightOpen{0, 115.021f, 0};
  const glm::vec3 keyTurned{176.07f, -2.042969f, -54.92599f};
  GameObject& Lock() { return Usable(1, 0); }
  engine::Transform& Key() { return Lock().transform().GetChild(1); }
  engine::Rigidbody& LockBody() { return *Lock().GetComponent<engine::Rigidbody>(); }
};

TEST_F(LevelOneTest, TheDoorOpensAtOnceAndTheLockIsTheFirstThingToUse) {
  Start(1);
  RunUntilTime(0.1 + kFrame);
  EXPECT_TRUE(SameRotation(leftDoor->transform().rotation(), FromEuler(leftOpen)));
  EXPECT_TRUE(SameRotation(rightDoor->transform().rotation(), FromEuler(rightOpen)));
  Use(Lock());
  EXPECT_EQ(Objectives(), std::vector<std::string>{"Unlock The Door"});
  EXPECT_EQ(StateOf(Lock()), kUsable);
}

TEST_F(LevelOneTest, UnlockingTurnsTheKeyDropsTheLockClosesTheDoorsAndEndsWithTheRightLeaf) {
  Start(1);
  Use(Lock());
  Use(Lock());
  const double unlocked = trace->Events("checkpoint").back()["t"].get<double>();
  EXPECT_EQ(StateOf(Lock()), kRetired);
  EXPECT_EQ(Objectives().back(), "Great Work");

  RunUntilTime(unlocked + 1.0);
  EXPECT_FALSE(SameRotation(Key().localRotation, FromEuler(keyTurned)));
  RunUntilTime(unlocked + 1.9);
  EXPECT_TRUE(LockBody().isKinematic);
  RunUntilTime(unlocked + 2.0);
  EXPECT_TRUE(SameRotation(Key().localRotation, FromEuler(keyTurned)));
  EXPECT_FALSE(LockBody().isKinematic);
  EXPECT_TRUE(LockBody().useGravity);
  const float heldAt = Lock().transform().position().y;
  RunUntilTime(unlocked + 2.5);
  EXPECT_LT(Lock().transform().position().y, heldAt - 0.5f);  // under gravity, nothing below it

  // A tween takes its first step in the frame that starts it, so each 2 s leg ends a frame early.
  RunUntilTime(unlocked + 3.9);
  EXPECT_TRUE(player->activeSelf());
  RunUntilTime(unlocked + 4.0);
  EXPECT_TRUE(SameRotation(leftDoor->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_TRUE(SameRotation(rightDoor->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_FALSE(player->activeSelf());
  EXPECT_NEAR(UntilComplete(4) - unlocked, 4.0 + 3.0, 2.5 * kFrame);
}

TEST_F(LevelOneTest, TheLeftLeafClosingAloneDoesNotEndTheLevel) {
  Start(1);
  Use(Lock());
  Use(Lock());
  const double unlocked = eng.time().time;
  RunUntilTime(unlocked + 3);
  eng.Destroy(*rightDoor);  // its closing tween dies with it
  RunUntilTime(unlocked + 9);
  EXPECT_TRUE(SameRotation(leftDoor->transform().rotation(), glm::quat(1, 0, 0, 0)));
  EXPECT_TRUE(player->activeSelf());
  EXPECT_FALSE(CompletePanelShown());
}

}  // namespace
}  // namespace gameplay_test
