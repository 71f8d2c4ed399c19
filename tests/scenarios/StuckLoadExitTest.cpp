// The exit never hangs on a level load stuck in a read (a hung network folder under the cache):
// the progress is saved first, the wait for the loader is bounded, and the game says it closes
// without it.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/core/Services.h"
#include "support/GameHarness.h"

namespace {

TEST(StuckLoadExit, TheProgressIsSavedAndTheExitGivesUpOnTheLoaderAfterItsWait) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  struct Gate {
    std::atomic<bool> open{false};
    std::atomic<bool> returned{false};
  };
  auto gate = std::make_shared<Gate>();  // the worker may outlive the test's frame by a moment
  game.engine().scenes.Register("Stuck", {[gate](const engine::PrepareProgress&) -> std::shared_ptr<void> {
                                            gate->open.wait(false);
                                            gate->returned = true;
                                            return nullptr;
                                          },
                                          [](engine::Engine&, const std::shared_ptr<void>&) {}});
  ASSERT_NE(game.engine().scenes.LoadSceneAsync("Stuck"), nullptr);
  game.gameData().Coins = 77;
  game.app().loaderExitWait = std::chrono::milliseconds(100);
  game.engine().Quit();

  EXPECT_EQ(game.app().Run(), GameApp::kExitOk);
  EXPECT_TRUE(game.app().loaderLeftRunning());
  bool said = false;
  for (const auto& line : game.Events("log"))
    if (line["level"] == "warning" && line["text"].get<std::string>().find("closes without it") != std::string::npos)
      said = true;
  EXPECT_TRUE(said) << "the exit says why it did not wait";
  EXPECT_NE(game.engine().services().store.GetString("GameData").find("\"Coins\":77"), std::string::npos)
      << "saved before the wait";

  gate->open = true;
  gate->open.notify_all();
  while (!gate->returned) std::this_thread::yield();
}

}  // namespace
