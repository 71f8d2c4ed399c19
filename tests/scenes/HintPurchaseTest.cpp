// Buying a hint in the gameplay HUD as a player does, through the built panel's button: the price
// is 20 coins, written here rather than read from the HUD, so a changed price is caught.

#include <string>

#include <gtest/gtest.h>

#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace {

TEST(HintPurchase, AHintCostsTwentyCoinsAndIsRefusedBelowThat) {
  struct Case {
    int coins;
    int left;
    bool shown;
  };
  for (const Case c : {Case{50, 30, true}, Case{21, 1, true}, Case{20, 20, false}, Case{5, 5, false}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins");
    testing_support::TempFolder folder;
    GameHarness game(folder.Path());
    game.OpenLevel(3);
    game.Frames(2);
    gameplay_steps::SkipOpening(game);
    game.gameData().Coins = c.coins;
    game.Click("Canvas/MainPanel/HintButton");
    game.Frames(1);
    EXPECT_EQ(game.TextAt("Canvas/HintPanel/Content/BuyHintButton/Label"), "Hint for 20 coins");
    game.Click("Canvas/HintPanel/Content/BuyHintButton");
    game.Frames(3);
    EXPECT_EQ(game.gameData().Coins, c.left);
    EXPECT_EQ(game.Object("Canvas/ShowHintPanel").activeInHierarchy(), c.shown);
  }
}

}  // namespace
