// A use key the player rebound, used in a level of the real game: the stored binding is read at
// start, the new key tries the door and the old one no longer does.

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/DebugLog.h"
#include "platform/trace/Trace.h"

namespace e2e {
namespace {

TEST(E2eBindings, AReboundUseKeyWorksInALevelAndTheOldOneDoesNot) {
  Installation game;
  ASSERT_TRUE(game.Store(
      "GameData",
      R"({"LevelCompleted":2,"Coins":50,"TotalScores":0,"TotalStars":0,"LevelStars":[1,1,0,0,0,0,0,0,0,0],"FirstTime":false})"));
  ASSERT_TRUE(game.Store("settings.bind.use", "F"));
  const auto checkpointsAfterPressing = [&game](const char* key) {
    const RunResult run = game.Play(
        "wait 10.5\nclick Canvas/MainPanel/PlayButton\nframes 2\nclosead\nframes 2\n"
        "click Canvas/Levels/Level2\nwait 6\nclick Canvas/SkipButton\n"
        "walk Levels/Level2/Star/Star0\nframes 6\n"
        "walk PlayerEnv/Doors/MainDoor/Knob\nlook PlayerEnv/Doors/MainDoor/Knob\nwait 1\n"
        "press " +
        std::string(key) + "\nwait 1\nquit\n");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.Events("checkpoint").size();
  };
  EXPECT_EQ(checkpointsAfterPressing("e"), 0u) << "E is free now";
  EXPECT_EQ(checkpointsAfterPressing("f"), 1u) << "F uses";
}

}  // namespace
}  // namespace e2e
