// Every script wait ends within its limit counted in frames too: under a result panel's or the
// pause panel's all but stopped clock, and when the player cannot move, a `wait until` and a `walk`
// end the script with an error naming the line instead of holding the run for ever.

#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/Script.h"
#include "scenes/GamePlaySteps.h"
#include "scenes/LevelContent.h"
#include "ui/UIManager.h"

namespace {

using namespace gameplay_steps;

TEST(ScriptWaits, EachEndsWithinItsFramesUnderAStoppedClockOrAStillPlayer) {
  struct Case {
    const char* name;
    std::function<void(GameHarness&)> holdTheLevel;
    std::string line;
    long long frameLimit;
    const char* said;
  };
  const std::string farPoint = content::Waypoint(2, 2);  // not where he starts
  const Case cases[] = {
      {"he is awaited under the failed panel", [](GameHarness&) { UIManager::instance->OpenLevelFail(); },
       "wait until enemy near " + farPoint + " 0.01", ScriptRunner::kLongestUntilFrames, "not so after"},
      {"he is awaited far away under the failed panel", [](GameHarness&) { UIManager::instance->OpenLevelFail(); },
       "wait until enemy far 1000", ScriptRunner::kLongestUntilFrames, "not so after"},
      {"a walk under the pause panel", [](GameHarness&) { UIManager::instance->PauseBtn(); }, "walk " + farPoint,
       pilot::Walk::kFrameLimit, "frames"},
      {"a walk after the extra time was declined",
       [](GameHarness&) {
         UIManager::instance->OpenWatchVideoPanel();
         UIManager::instance->NoThanks();
       },
       "walk " + farPoint, 1, "cannot move"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(2);
    SkipOpening(game);
    c.holdTheLevel(game);
    std::ostringstream out;
    ScriptRunner runner(ParseScript("frames 1\nframes 1\n" + c.line + "\n", "t.script"), out);
    long long frames = 0;
    while (!runner.error() && !runner.finished() && frames < 2 * c.frameLimit + 10) {
      runner.BeforeFrame(game.engine());
      game.app().Step();
      ++frames;
    }
    ASSERT_TRUE(runner.error()) << "still waiting after " << frames << " frames";
    EXPECT_LE(frames, c.frameLimit + 4);
    EXPECT_NE(runner.error()->find("script line 3: "), std::string::npos) << *runner.error();
    EXPECT_NE(runner.error()->find(c.said), std::string::npos) << *runner.error();
    EXPECT_TRUE(game.engine().quitRequested()) << "a script error ends the run";
  }
}

}  // namespace
