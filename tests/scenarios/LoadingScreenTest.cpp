// The loading screen: its pictures follow the background load, then it holds for 2 s.

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/core/Services.h"
#include "support/GameHarness.h"

namespace {

// A stand-in for the gameplay scene whose preparation the test moves along.
struct ControlledLoad {
  // Both fields are atomic because the prepare callback reads them on the worker thread while the
  // test writes them from its own.
  std::atomic<float> progress{0};
  std::atomic<bool> finish{false};
};

// The prepare step keeps a reference to `load`, so `load` has to stay alive until that step has
// returned.
void RegisterControlledGamePlay(engine::Engine& e, ControlledLoad& load) {
  e.scenes.Register("GamePlay",
                    {[&load](const engine::PrepareProgress& report) -> std::shared_ptr<void> {
                       // The worker reports the current progress again and again, and only
                       // `finish` ends the loop. Progress of 1 alone would leave the scene
                       // unprepared.
                       while (!load.finish.load()) {
                         report(load.progress.load());
                         std::this_thread::yield();
                       }
                       // No prepared data is needed, since the second callback ignores it and just
                       // creates "Level", the object the tests look for to know that the scene has
                       // opened.
                       return nullptr;
                     },
                     [](engine::Engine& engine, const std::shared_ptr<void>&) { engine.CreateObject("Level"); }});
}

std::string Picture(GameHarness& game) {
  return game.Object("Canvas/IceCream").GetComponent<engine::Image>()->sprite->name;
}

// Lets the worker report, then steps a few frames so the screen sees it.
void SettleAt(GameHarness& game, ControlledLoad& load, float workerProgress) {
  load.progress = workerProgress;
  for (int i = 0; i < 5; ++i) {
    // Game frames alone give the worker no real time to run. Five rounds of at least 2 ms give it
    // about 10 ms to report between frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    game.Frames(1);
  }
}

TEST(LoadingScreen, PicturesFollowTheLoadAndTheReadyPictureHolds) {
  TempFolder folder;
  GameHarness game(folder.Path());
  ControlledLoad load;
  RegisterControlledGamePlay(game.engine(), load);
  game.ToMainMenu();
  GameManager::instance->LevelSelected = 4;
  // A slowed clock is set first so that the check for 1.0 below proves that the change of scene
  // resets it.
  game.engine().SetTimeScale(0.5);
  GameManager::instance->ChangeScene("Loading");
  game.UntilScene("Loading", 1);
  EXPECT_DOUBLE_EQ(game.engine().time().timeScale, 1.0);
  EXPECT_EQ(game.Hooks().back(), "LoadingStart");

  EXPECT_EQ(Picture(game), "loading_splash");
  // 0.95 s and then 0.1 s bracket the 1 s mark: the splash is still up before it, and at 1.05 s
  // the first cone shows.
  game.Seconds(0.95);
  EXPECT_EQ(Picture(game), "loading_splash") << "the load starts after 1 s";
  game.Seconds(0.1);
  EXPECT_EQ(Picture(game), "loading_cone_empty");

  SettleAt(game, load, 0.5f);  // 45 % of the whole load
  EXPECT_EQ(Picture(game), "loading_cone_half");

  // With `finish` set first, the worker may return without ever reporting 1.0, so the full cone
  // must also come from the end of the preparation.
  load.finish = true;
  SettleAt(game, load, 1.0f);
  EXPECT_EQ(Picture(game), "loading_cone_full");
  // The clock is read after the settling frames, so the picture may already have been up for a few
  // of them. The tolerance of 0.2 s covers that.
  const double readyAt = game.time();
  while (!game.engine().FindByPath("Level") && game.time() < readyAt + 5) game.Frames(1);
  EXPECT_NEAR(game.time() - readyAt, 2.0, 0.2) << "the ready picture holds for 2 s";
  EXPECT_EQ(GameManager::instance->LevelSelected, 4);
}

TEST(LoadingScreen, ALoadThatJumpsToReadyNeverShowsTheMiddlePicture) {
  TempFolder folder;
  GameHarness game(folder.Path());
  ControlledLoad load;
  // Set before the scene is even registered, so the worker's loop body never runs and no progress
  // in between is reported.
  load.finish = true;
  RegisterControlledGamePlay(game.engine(), load);
  game.ToMainMenu();
  GameManager::instance->ChangeScene("Loading");
  game.UntilScene("Loading", 1);
  std::set<std::string> shown;
  // Looking at the picture before every frame catches even one shown for a single frame. The 30 s
  // limit ends the loop if the level never opens.
  while (!game.engine().FindByPath("Level") && game.time() < 30) {
    shown.insert(Picture(game));
    game.Frames(1);
  }
  EXPECT_FALSE(shown.contains("loading_cone_half"));
  EXPECT_TRUE(shown.contains("loading_cone_full"));
}

TEST(SceneFlow, ASceneMissingFromTheBuildEndsTheRunWithAClearErrorAfterSaving) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  // No scene of this name opens. The failure is kept in the engine and a quit is requested, so the
  // test can still go through the normal shutdown.
  GameManager::instance->ChangeScene("Credits");
  ASSERT_TRUE(game.engine().failure().has_value());
  EXPECT_NE(game.engine().failure()->find("'Credits'"), std::string::npos);
  EXPECT_TRUE(game.engine().quitRequested());
  game.engine().Shutdown();
  EXPECT_TRUE(game.engine().services().store.HasKey("GameData")) << "the normal exit still saves";
}

}  // namespace
