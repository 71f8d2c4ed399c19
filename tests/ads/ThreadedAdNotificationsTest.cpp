// The simulated networks on eight threads, firing loads, failures, closes and rewards while the
// game runs its frames: every rewarded video shown pays out to the HUD exactly once.

#include <chrono>
#include <fstream>
#include <iostream>

#include "ads/MonetizationManager.h"
#include "core/GameManager.h"
#include "platform/core/Services.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

using KestrionMonetization::MonetizationManager;

int Count(const std::vector<engine::Json>& events, const char* field, const char* value) {
  int n = 0;
  for (const auto& e : events) n += e.value(field, "") == value;
  return n;
}

TEST(ThreadedAdNotificationsTest, EveryRewardedShowPaysOutOnceUnderEightNotifyingThreads) {
  TempFolder folder;
  // Half the loads fail; banner views reload every few frames, so notifications never stop; and
  // they arrive whenever the threads get to them, racing the frames.
  std::ofstream(folder.Path() / "ads-profile.json")
      << R"({"threads": 8, "lockstep": false, "default": {"fill": 0.5, "latency": 0.03, "refresh": 0.05},)"
         R"( "ids": {"hideaway/appopen": {"fill": 1.0, "latency": 0.03}}})";
  GameHarness game(folder.Path(), 11);
  game.OpenLevel(3);
  UIManager* hud = UIManager::instance.Get();
  ASSERT_NE(hud, nullptr);
  engine::Engine& e = game.engine();
  const int coinsBefore = game.gameData().Coins;

  // Read from the objects, not the trace, which grows by thousands of lines a second here.
  const auto payouts = [&] { return (game.gameData().Coins - coinsBefore) / UIManager::kVideoCoins; };
  const auto shownFormat = [&]() -> std::string {
    engine::GameObject* title = e.FindByPath(std::string(engine::AdOverlay::kFullScreenPath) + "/Title");
    return title ? title->GetComponent<engine::Text>()->text : "";
  };
  const auto closeWhenPossible = [&] {
    engine::GameObject* close = e.FindByPath(engine::AdOverlay::kCloseButtonPath);
    if (close && close->activeInHierarchy()) close->GetComponent<engine::Button>()->Press();
    return close != nullptr;
  };

  int rewardedShows = 0, interstitialShows = 0, appStateChanges = 0, cycle = 0;
  // A video counts when it comes on screen, which may be a frame or more after the request (a
  // request made while another ad covers the game waits for it to close).
  bool videoOnScreen = false;
  const auto countVideoShows = [&] {
    const bool now = shownFormat() == "Test ad: rewarded";
    rewardedShows += now && !videoOnScreen;
    videoOnScreen = now;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    game.Frames(1);
    countVideoShows();
    if (closeWhenPossible()) continue;
    if (payouts() != rewardedShows) continue;  // a payout is still on its way to the main thread
    switch (cycle++ % 4) {
      case 0:
      case 1:
        if (!hud->HintPanel->activeSelf()) hud->OpenHintPanel();
        GameManager::instance->WatchVideo();
        countVideoShows();
        break;
      case 2:
        GameManager::instance->PauseBtnAd();
        interstitialShows += shownFormat() == "Test ad: interstitial";
        break;
      case 3:
        e.SetApplicationPaused(true);
        e.SetApplicationPaused(false);
        ++appStateChanges;
        game.Frames(10);  // the app-open ad, if any, arrives before the next request
        break;
    }
  }
  // Let the last video end and its payout arrive.
  for (int i = 0; i < 1200 && (payouts() != rewardedShows || e.services().ads.overlay().fullScreenShowing()); ++i) {
    game.Frames(1);
    countVideoShows();
    closeWhenPossible();
  }
  game.Frames(30);

  const auto shown = game.Events("ad");
  const int rewards = static_cast<int>(game.Events("reward").size());
  std::cout << "rewarded shows " << rewardedShows << ", payouts " << rewards << ", interstitials " << interstitialShows
            << ", app-open shows " << Count(shown, "format", "appopen") << ", app-state changes " << appStateChanges
            << ", notifications delivered " << e.services().ads.Delivered() << "\n";
  EXPECT_GE(rewardedShows, 5) << "the run should show a good number of videos";
  EXPECT_EQ(Count(shown, "format", "rewarded"), rewardedShows);
  EXPECT_EQ(rewards, rewardedShows) << "one payout per rewarded show";
  EXPECT_EQ(game.gameData().Coins, coinsBefore + UIManager::kVideoCoins * rewardedShows) << "each one reached the HUD";
}

}  // namespace
