// The stories of levels 5 to 8: objects, objective lines and endings, the distance meter and the fuel
// of level 8. Level 9's finale is in Level9FinaleTest.cpp.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/LateLevelsFixture.h"

namespace gameplay_test {
namespace {

struct Story {
  int level;
  std::vector<int> taps;                               // object index of each counted tap
  std::vector<std::optional<std::string>> objectives;  // the line each checkpoint writes, if any
  std::vector<std::vector<State>> states;              // both objects' states after each checkpoint
};

TEST_F(LateLevelsTest, EachStoryMovesItsObjectsAndWritesItsLines) {
  const std::vector<Story> stories = {
      {5, {0, 1}, {"Find Your House", "Finally We Escaped"}, {{kRetired, kUsable}, {kRetired, kRetired}}},
      // The first use only advances the counter.
      {6,
       {0, 0, 0, 1},
       {std::nullopt, "Go Outside", "Hide Things In Van", "Great Work"},
       {{kUsable, kRetired}, {kUsable, kRetired}, {kRetired, kUsable}, {kRetired, kRetired}}},
      {8, {0, 1}, {"Time To Light Some Fire", "EveryThing Is In Order"}, {{kRetired, kUsable}, {kRetired, kRetired}}},
      {9,
       {0, 1},
       {"Time To Light Some Fire", "Damn, How On Earth Is He Still ALive, Pick The Gun"},
       {{kRetired, kUsable}, {kRetired, kRetired}}},
  };
  for (const Story& story : stories) {
    SCOPED_TRACE("level " + std::to_string(story.level));
    Restart(story.level);
    EXPECT_EQ(StateOf(Usable(story.level, 0)), kUsable);
    EXPECT_EQ(StateOf(Usable(story.level, 1)), kRetired);
    std::vector<std::string> lines;
    for (std::size_t step = 0; step < story.taps.size(); ++step) {
      SCOPED_TRACE("checkpoint " + std::to_string(step));
      Use(Usable(story.level, story.taps[step]));
      if (story.objectives[step]) lines.push_back(*story.objectives[step]);
      EXPECT_EQ(Objectives(), lines);
      for (std::size_t k = 0; k < 2; ++k)
        EXPECT_EQ(StateOf(Usable(story.level, static_cast<int>(k))), story.states[step][k]) << "object " << k;
    }
    EXPECT_EQ(static_cast<std::size_t>(gameplay->CheckPoint), story.taps.size());
    EXPECT_EQ(CheckPoints().size(), story.taps.size());
    EXPECT_EQ(hud->InfoUpdate->text, lines.back());
  }
}

TEST_F(LateLevelsTest, LevelFiveOpensTheCompletePanelAtOnceWithoutAClosingCutScene) {
  Start(5);
  EXPECT_FALSE(hiddenDoor->activeSelf());
  Use(Usable(5, 0));
  EXPECT_TRUE(trigger->activeSelf());
  EXPECT_FALSE(CompletePanelShown());
  Use(Usable(5, 1));
  EXPECT_TRUE(CompletePanelShown());
  EXPECT_FALSE(Level(5).EndCutCam->activeSelf());
}

TEST_F(LateLevelsTest, LevelsSixAndSevenCloseTwoSecondsAfterTheirLastCheckpoint) {
  for (const int level : {6, 7}) {
    SCOPED_TRACE(level);
    Restart(level);
    if (level == 6) {
      for (const int k : {0, 0, 0, 1}) Use(Usable(6, k));
    } else {
      Use(Usable(7, 0));
      Use(*diary);
    }
    const double last = LastCheckPointTime();
    EXPECT_NEAR(UntilClosing(5) - last, 2.0, 1e-6);
    EXPECT_TRUE(Level(level).EndCutCam->activeSelf());
    EXPECT_GT(UntilComplete(5), 0);
  }
}

TEST_F(LateLevelsTest, LevelSevensDiaryIsTakenByTheInteractionAndNothingIsRetired) {
  // Pick-able: the tap itself removes it. Usable: the script leaves it as it is.
  for (const std::string tag : {"PickAble", "Interactable"}) {
    SCOPED_TRACE(tag);
    eng.DestroySceneObjects();
    Start(7, tag);
    EXPECT_EQ(StateOf(Usable(7, 0)), kUsable);
    Use(Usable(7, 0));
    EXPECT_EQ(StateOf(Usable(7, 0)), kRetired);
    EXPECT_FALSE(trigger->activeSelf()) << "the door slides open first";
    Frames(60);
    EXPECT_TRUE(trigger->activeSelf());
    EXPECT_EQ(Objectives().back(), "He Is Not Here, Pick His Diary");
    engine::Ref<GameObject> taken(diary);
    TapAt(*diary);
    EXPECT_EQ(static_cast<bool>(taken), tag == "Interactable");
    Frames(2);
    EXPECT_EQ(Objectives().back(), "We Got His Diary, He Is At Park");
    if (taken) {
      EXPECT_EQ(StateOf(*taken), (State{"Interactable", GameLayer::Interactable}));
    }
    EXPECT_EQ(CheckPoints(), (std::vector<std::pair<int, int>>{{7, 0}, {7, 1}}));
  }
}

TEST_F(LateLevelsTest, TheMeterShowsWholeMetresTruncated) {
  Start(5);
  EXPECT_FALSE(meter->gameObject().activeSelf());
  Use(Usable(5, 0));
  EXPECT_TRUE(meter->gameObject().activeSelf());
  const struct {
    float distance;
    const char* reads;
  } readings[] = {{0.9f, "0m"}, {12.7f, "12m"}, {3.0f, "3m"}, {0.0f, "0m"}, {130.4f, "130m"}};
  for (const auto& r : readings) {
    StandAway(Usable(5, 1), r.distance);  // the house, not the object just used
    EXPECT_EQ(Meter(), r.reads) << r.distance;
  }
  Use(Usable(5, 1));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  const std::string last = Meter();
  StandAway(Usable(5, 1), 7.5f);
  EXPECT_EQ(Meter(), last);  // stopped
}

TEST_F(LateLevelsTest, LevelSixMeasuresToTheDoorEvenWhileTheVanIsTheTarget) {
  Start(6);
  Use(Usable(6, 0));
  StandAway(Usable(6, 0), 5.5f);
  EXPECT_EQ(Meter(), "");  // not running before the second use
  Use(Usable(6, 0));
  // Turned on, but its image is left as the scene has it.
  EXPECT_FALSE(meter->gameObject().activeSelf());
  StandAway(Usable(6, 0), 5.5f);
  EXPECT_EQ(Meter(), "5m");
  Use(Usable(6, 0));
  EXPECT_TRUE(trigger->activeSelf());
  StandAway(Usable(6, 1), 2.5f);  // between the door and the van, 6 units beyond it
  EXPECT_EQ(Meter(), "3m");
  StandAway(Usable(6, 0), 9.2f);
  EXPECT_EQ(Meter(), "9m");
  meter->gameObject().SetActive(true);
  Use(Usable(6, 1));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  const std::string last = Meter();
  StandAway(Usable(6, 0), 4.5f);
  EXPECT_EQ(Meter(), last);
}

TEST_F(LateLevelsTest, LevelSevenStartsWithTheMeterOnHisHouseAndStopsItThere) {
  Start(7);
  EXPECT_TRUE(meter->gameObject().activeSelf());
  StandAway(Usable(7, 0), 12.7f);
  EXPECT_EQ(Meter(), "12m");
  EXPECT_FALSE(trigger->activeSelf());
  Use(Usable(7, 0));
  EXPECT_FALSE(meter->gameObject().activeSelf());
  StandAway(Usable(7, 0), 4.5f);
  EXPECT_EQ(Meter(), "2m");  // the last reading, from the tap's two units
}

TEST_F(LateLevelsTest, LevelEightPoursTheFuelThenClosesEightSecondsAfterItsLastCheckpoint) {
  Start(8);
  EXPECT_FALSE(fuel->activeSelf());
  Use(Usable(8, 0));
  EXPECT_TRUE(fuel->activeSelf());
  Use(Usable(8, 1));
  const double poured = LastCheckPointTime();
  const glm::quat pouring = FromEuler({-52.17f, 161.65f, 2.66f});
  // The objective is set while the fuel still turns.
  EXPECT_EQ(Objectives().back(), "EveryThing Is In Order");
  RunUntilTime(poured + 1.5);
  EXPECT_FALSE(SameRotation(fuel->transform().rotation(), pouring));
  // A tween takes its first step in the frame that starts it, so the 3 s end a frame early.
  RunUntilTime(poured + 2.9);
  EXPECT_FALSE(fuelEffect->activeSelf());
  RunUntilTime(poured + 3.0);
  EXPECT_TRUE(SameRotation(fuel->transform().rotation(), pouring));
  EXPECT_TRUE(fuelEffect->activeSelf());
  RunUntilTime(poured + 7.9);
  EXPECT_TRUE(player->activeSelf());
  EXPECT_NEAR(UntilClosing(1) - poured, 8.0, 1.5 * kFrame);
  EXPECT_TRUE(Level(8).EndCutCam->activeSelf());
}

}  // namespace
}  // namespace gameplay_test
