// Level selection: reach and star gates, the requirement panel, the stars on the buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"

namespace {

// Object path of a level's button, counted from 0 to 9. The tests append child names such as
// "/Locked" to it.
std::string Level(int i) { return "Canvas/Levels/Level" + std::to_string(i); }

// Boots to the main menu, gives the player this progress, and opens the level selection.
void OpenSelection(GameHarness& game, int levelCompleted, int totalStars) {
  // The menu comes first because the first-run reset during boot would wipe progress set earlier.
  // The values must be in place before the click that opens the selection.
  game.ToMainMenu();
  game.gameData().LevelCompleted = levelCompleted;
  game.gameData().TotalStars = totalStars;
  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 1);
}

// The reached level itself is open: 0 opens only the first button, 3 opens levels 0 to 3, and 9
// opens all ten. The lock and the number are never shown together.
TEST(LevelSelection, ButtonsOpenUpToTheReachedLevel) {
  for (const int reached : {0, 3, 9}) {
    TempFolder folder;
    GameHarness game(folder.Path());
    OpenSelection(game, reached, 0);
    for (int i = 0; i < 10; ++i) {
      const bool open = i <= reached;
      EXPECT_EQ(game.ButtonAt(Level(i)).interactable, open) << "level " << i << " with " << reached << " reached";
      EXPECT_EQ(game.Object(Level(i) + "/Locked").activeSelf(), !open);
      EXPECT_EQ(game.Object(Level(i) + "/Number").activeSelf(), open);
    }
  }
}

// Stars the total must reach for each level, written out here rather than read from the game.
constexpr int kStarsRequired[10] = {0, 0, 0, 2, 4, 6, 14, 16, 18, 20};

// Every level at its requirement, and every level that has one at a star below it.
TEST(LevelSelection, EveryLevelsStarGateShowsTheRequirementAndKeepsTheChosenLevel) {
  struct Case {
    int level, stars;
    bool starts;
  };
  // Seven levels have a requirement and give two cases each, the other three give one, so 17 in
  // all. Level 3 needs 2 stars: with 1 it is refused, with 2 it starts.
  std::vector<Case> cases;
  for (int level = 0; level < 10; ++level) {
    const int required = kStarsRequired[level];
    if (required > 0) cases.push_back({level, required - 1, false});
    cases.push_back({level, required, true});
  }
  for (const Case c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.stars) + " stars");
    TempFolder folder;
    GameHarness game(folder.Path());
    // With level 9 reached every button is open, so only the star total decides.
    OpenSelection(game, 9, c.stars);
    // Refused cases are all level 3 or higher, so a selection still at 0 shows that the click did
    // not change it.
    GameManager::instance->LevelSelected = 0;
    // With the trace empty, the last hook checked below can only come from this click.
    game.trace().Clear();
    game.Click(Level(c.level));
    EXPECT_EQ(game.Hooks().back(), "LevelBtnAd") << "the interstitial hook runs either way";
    if (c.starts) {
      EXPECT_EQ(GameManager::instance->LevelSelected, c.level);
      EXPECT_FALSE(game.Object("Canvas/InfoPanel").activeSelf());
      game.UntilScene("Loading", 1);
    } else {
      EXPECT_EQ(GameManager::instance->LevelSelected, 0) << "a level that does not start is not selected";
      EXPECT_TRUE(game.Object("Canvas/InfoPanel").activeSelf());
      EXPECT_EQ(game.TextAt("Canvas/InfoPanel/Background/Message"),
                std::to_string(kStarsRequired[c.level]) + " Stars Required To Play This Level");
      game.Seconds(2.1);
      // The panel is open only in the refused case, and OK must close it again without leaving the
      // scene.
      game.Click("Canvas/InfoPanel/Background/OkButton");
      game.Seconds(2.1);
      EXPECT_FALSE(game.Object("Canvas/InfoPanel").activeSelf());
    }
  }
}

TEST(LevelSelection, EarnedStarsShowEvenOnClosedLevels) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  // The total is a separate value from the stars per level, so both are set here, and they agree:
  // 3 + 1 + 2 = 6.
  game.gameData().LevelStars = {3, 1, 0, 0, 0, 2, 0, 0, 0, 0};
  game.gameData().TotalStars = 6;
  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 1);

  EXPECT_EQ(game.TextAt("Canvas/StarBar/TotalStars"), "6");
  // Star k counts from 0, so a level with n stars has 0 to n - 1 filled. Level 1 has one star:
  // Star0 is filled and Star1 is empty.
  auto star = [&](int level, int k) {
    return game.Object(Level(level) + "/Stars/Star" + std::to_string(k)).GetComponent<engine::Image>()->sprite->name;
  };
  EXPECT_EQ(star(0, 2), "star_filled");
  EXPECT_EQ(star(1, 0), "star_filled");
  EXPECT_EQ(star(1, 1), "star_empty");
  EXPECT_EQ(star(5, 1), "star_filled");
  // LevelCompleted is still 0 after the first-run reset, so level 5 is closed although its two
  // stars show.
  EXPECT_FALSE(game.ButtonAt(Level(5)).interactable);
}

TEST(LevelSelection, LockedLevelClicksAndBackGoesHome) {
  TempFolder folder;
  GameHarness game(folder.Path());
  OpenSelection(game, 0, 0);
  game.trace().Clear();
  // Clicks the cover rather than the button beneath it. Exactly one sound effect must follow, the
  // lock's.
  game.Click(Level(4) + "/Locked");
  ASSERT_EQ(game.Events("effect").size(), 1u);
  EXPECT_EQ(game.Events("effect")[0]["clip"], "lock_click");
  game.Click("Canvas/BackButton");
  game.UntilScene("MainMenu", 1);
  EXPECT_EQ(game.Hooks().back(), "MainMenuStart");
}

}  // namespace

// The ten tiles form two rows of five. Level 7, for instance, must share its y with level 5 and
// its x with level 2.
TEST(LevelSelection, LockCoversSitExactlyOverTheirTilesAndTheTilesFormAGrid) {
  TempFolder folder;
  GameHarness game(folder.Path());
  OpenSelection(game, 0, 0);
  struct Placed {
    glm::vec2 position, size;
  };
  const auto rectOf = [&game](const std::string& path) {
    const auto* rect = game.Object(path).GetComponent<engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << path;
    // A missing component is recorded as a failure and yields zeros, so the loop goes on to report
    // the other tiles. An ASSERT could not be used here, as the lambda returns a value.
    return rect ? Placed{rect->position, rect->size} : Placed{};
  };
  const Placed first = rectOf(Level(0));
  for (int i = 0; i < 10; ++i) {
    const Placed tile = rectOf(Level(i));
    const Placed cover = rectOf(Level(i) + "/Locked");
    // The cover is a child of its tile, so it is expected at zero and not at the tile's own
    // position.
    EXPECT_EQ(cover.position, glm::vec2(0, 0)) << "level " << i;
    EXPECT_EQ(cover.size, tile.size) << "level " << i;
    EXPECT_EQ(tile.size, first.size) << "level " << i;
    // Rows and columns line up with the first tile's.
    EXPECT_EQ(tile.position.y, rectOf(Level(i < 5 ? 0 : 5)).position.y) << "level " << i;
    EXPECT_EQ(tile.position.x, rectOf(Level(i % 5)).position.x) << "level " << i;
  }
}
