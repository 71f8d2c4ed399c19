// Banners in the real screens keep clear of the game: on the menus, over play and beside every
// HUD panel, at three window shapes, neither banner covers a HUD element or a panel's content.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/BannerLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "scenes/GamePlaySteps.h"
#include "support/GameHarness.h"
#include "ui/UIManager.h"

namespace {

using namespace gameplay_steps;

// Lays the banner views over the real screens for several window sizes, in pixels, and checks that
// no banner crosses anything the player can see. Each test brings up a screen and hands it to
// ExpectBannersClear, which shows one banner of each kind, has them placed for a window, lays out
// the whole interface for that same window and compares rectangles. It hides the banners again at
// the end, so the next screen in the same running game starts without them.
const glm::vec2 kWindows[] = {{900, 700}, {1280, 720}, {1920, 1080}};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one starting at x = 100 are clear of each other.
bool Overlap(const engine::PixelRect& a, const engine::PixelRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Matching the start of the path takes in the overlay's root and everything below it.
bool IsAd(const engine::GameObject& object) { return object.Path().starts_with(engine::AdOverlay::kRootName); }

// A banner and a big banner shown, as when the screen's switches ask for both kinds and the best
// tier has filled them; then laid out for each window, neither may cover what the player reads
// or presses there, and both find a place.
void ExpectBannersClear(GameHarness& game, const std::string& screen) {
  engine::GameObject& overlay = game.Object(engine::AdOverlay::kRootName);
  bool strip = false, box = false;
  for (engine::Transform* child : overlay.transform().children()) {
    const auto* spot = child->gameObject().GetComponent<engine::BannerSpot>();
    if (!spot) continue;
    // More than twice as wide as high counts as a strip: 320 by 50 is one, 300 by 250 is a box.
    // Later views of a kind already shown are skipped.
    bool& shown = spot->size.x > 2 * spot->size.y ? strip : box;
    if (shown) continue;
    shown = true;
    child->gameObject().SetActive(true);
    if (child->childCount() > 0) child->GetChild(0).gameObject().SetActive(true);
  }
  // A fatal assertion in a helper leaves only the helper, so the calling test carries on with its
  // next screen.
  ASSERT_TRUE(strip && box) << "a banner and a big banner view";
  for (const glm::vec2 window : kWindows) {
    SCOPED_TRACE(screen + " at " + std::to_string(int(window.x)) + "x" + std::to_string(int(window.y)));
    // Placing must come before the layout below and use the same window, or the rectangles
    // compared would not be those of this window.
    engine::KeepBannersClear(game.engine(), overlay, window);
    const std::vector<engine::UiElement> drawn = engine::LayOutUi(game.engine(), window);
    std::vector<const engine::UiElement*> banners;
    int placed = 0;
    for (const engine::UiElement& e : drawn)
      if (e.object->GetComponent<engine::BannerSpot>()) {
        banners.push_back(&e);
        // A banner no more than a pixel wide counts as having found no place.
        placed += e.rect.size().x > 1 ? 1 : 0;
      }
    EXPECT_EQ(placed, 2) << "both banners find a place";
    for (const engine::UiElement& e : drawn) {
      if (IsAd(*e.object)) continue;
      // Elements that draw nothing, such as a clear image or an empty text, may lie under a
      // banner.
      const bool seen = (e.image && e.image->color.a > 0.01f) || (e.text && !e.text->text.empty());
      const glm::vec2 size = e.rect.size();
      // At 1280 by 720 the limit is 829440 square pixels; anything that large is left out, since
      // every banner would cross it.
      if (!seen || size.x * size.y >= window.x * window.y * 0.9f) continue;  // a background
      for (const engine::UiElement* banner : banners)
        EXPECT_FALSE(Overlap(banner->rect, e.rect)) << banner->object->Path() << " covers " << e.object->Path();
    }
  }
  for (engine::Transform* child : overlay.transform().children())
    if (child->gameObject().GetComponent<engine::BannerSpot>()) child->gameObject().SetActive(false);
}

TEST(BannerLayout, BannersCoverNothingOfTheMenusAtAnyWindowShape) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.ToMainMenu();
  game.Seconds(1);
  ExpectBannersClear(game, "main menu");
  game.Click("Canvas/MainPanel/PlayButton");
  game.UntilScene("Level", 5);
  ExpectBannersClear(game, "level selection");
}

TEST(BannerLayout, BannersKeepBesideOrBelowEveryHudPanelAtAnyWindowShape) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(3);
  SkipOpening(game);
  UIManager& hud = *UIManager::instance;
  ExpectBannersClear(game, "play");
  const struct {
    const char* screen;
    std::function<void()> open, close;
  } panels[] = {
      {"pause", [&] { hud.PauseBtn(); }, [&] { hud.ResumeBtn(); }},
      {"pause settings",
       [&] {
         hud.PauseBtn();
         hud.OpenPauseSettings();
       },
       [&] {
         hud.ClosePauseSettings();
         hud.ResumeBtn();
       }},
      {"hint offer", [&] { hud.OpenHintPanel(); }, [&] { hud.CloseHintPanel(); }},
      {"extra-time offer", [&] { hud.OpenWatchVideoPanel(); }, [&] { hud.CloseWatchVideoPanel(); }},
      {"failed", [&] { hud.OpenLevelFail(); }, [] {}},
  };
  // The panels share one game, so each must be closed before the next opens. The failed panel has
  // nothing to close it and therefore has to stay last.
  for (const auto& panel : panels) {
    panel.open();
    game.Frames(2);
    ExpectBannersClear(game, panel.screen);
    panel.close();
    game.Frames(1);
  }
}

// Starts a game of its own, because the failed panel in the test above is never closed.
TEST(BannerLayout, BannersKeepBesideOrBelowTheCompletePanel) {
  TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(3);
  SkipOpening(game);
  UIManager::instance->OpenLevelComplete();
  game.Frames(2);
  ExpectBannersClear(game, "complete");
}

}  // namespace
