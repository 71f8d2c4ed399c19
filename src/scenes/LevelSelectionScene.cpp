// Level selection: ten level buttons with their stars, the star total and the requirement panel.

#include "core/GameData.h"
#include "level/LevelFacts.h"
#include "platform/system/Translations.h"
#include "scenes/GameScenes.h"
#include "scenes/UiBuilder.h"
#include "ui/LevelHandler.h"

namespace {
using engine::colors::clear;
}

void BuildLevelSelectionScene(engine::Engine& e, const SceneContext& context) {
  const SpriteSet& sprites = context.content.sprites;
  AddClipRegistry(e, context.content.clips);
  LevelHandler& handler = e.CreateObject("LevelHandler").AddComponent<LevelHandler>();
  handler.Gdata = &context.records.gameData;
  handler.FilledStar = &sprites.starFilled;

  engine::GameObject& canvas = ui::Canvas(e);
  ui::AddImage(canvas, "Background", ui::kFill, &sprites.menuBackground);
  ui::AddText(canvas, "Title", {{0, 440}, {1000, 110}}, "Select Level", 80);
  engine::GameObject& starBar =
      ui::AddImage(canvas, "StarBar", {{700, 440}, {360, 110}}, &sprites.barFrame).gameObject();
  ui::AddImage(starBar, "StarIcon", {{-110, 0}, {90, 90}}, &sprites.starFilled);
  handler.TotalStars = &ui::AddText(starBar, "TotalStars", {{50, 0}, {200, 90}}, "0", 56);

  // Each button: child 0 the star row, child 1 the lock (shown while closed, covering the whole tile,
  // stars and edge too), child 2 the number.
  engine::GameObject& grid = ui::Element(canvas, "Levels", {{0, 0}, {1500, 600}});
  for (int level = 0; level < GameData::kLevelCount; ++level) {
    const int column = level % 5, row = level / 5;  // two rows of five
    const glm::vec2 cell{-600.0f + 300.0f * static_cast<float>(column), 150.0f - 300.0f * static_cast<float>(row)};
    engine::Button& button =
        ui::AddButton(grid, "Level" + std::to_string(level), {cell, {240, 240}}, &sprites.levelOpen);
    button.interactable = false;
    button.AddListener([&handler, level] { handler.ChangeLevel(level); });
    engine::GameObject& stars = ui::Element(button.gameObject(), "Stars", {{0, -85}, {210, 60}});
    for (int k = 0; k < 3; ++k)
      ui::AddImage(stars, "Star" + std::to_string(k), {{-70.0f + 70.0f * static_cast<float>(k), 0}, {60, 60}},
                   &sprites.starEmpty);
    engine::Button& lock = ui::AddButton(button.gameObject(), "Locked", {{0, 0}, {240, 240}}, &sprites.levelClosed);
    ui::AddImage(lock.gameObject(), "LockIcon", {{0, 50}, {100, 120}}, &sprites.lock);
    // What opens it: the level before, and from level 4 on a star total too.
    const int starsNeeded = levelfacts::Of(level).starsRequired;
    // In the player's language as the scene is built (it is built anew each time it opens): the two
    // lines are two texts of the catalogues, the stars counted.
    std::string opens = level > 0 ? engine::Format(engine::Translate("Finish Level %s"), {std::to_string(level)}) : "";
    if (starsNeeded > 0)
      opens += "\n" + engine::Format(engine::TranslateCounted(engine::Counted("%s Stars"),
                                                              static_cast<unsigned long>(starsNeeded)),
                                     {std::to_string(starsNeeded)});
    ui::AddText(lock.gameObject(), "Opens", {{0, -50}, {230, 80}}, opens, 28);
    lock.AddListener([&handler] { handler.LockBtn(); });
    engine::Text& number =
        ui::AddText(button.gameObject(), "Number", {{0, 20}, {200, 120}}, std::to_string(level + 1), 96);
    number.gameObject().SetActive(false);
    handler.LevelButtons.push_back(&button);
  }

  engine::Button& back = ui::AddButton(canvas, "BackButton", {{-820, -430}, {220, 120}}, &sprites.button, "Back");
  back.AddListener([&handler] { handler.BackBtn(); });

  // Requirement panel: child 0 the background; within it, child 0 the message that fades and
  // child 1 the OK button, shown once the panel is fully open.
  engine::GameObject& info = ui::Element(canvas, "InfoPanel", ui::kFill);
  engine::GameObject& background = ui::AddImage(info, "Background", ui::kFill, &sprites.dim, clear).gameObject();
  handler.InfoText = &ui::AddText(background, "Message", {{0, 60}, {1200, 120}}, "", 64, clear);
  engine::Button& ok = ui::AddButton(background, "OkButton", {{0, -140}, {300, 110}}, &sprites.button, "OK");
  ok.AddListener([&handler] { handler.CloseInfoPanel(); });
  ok.gameObject().SetActive(false);
  info.SetActive(false);
  handler.InfoPanel = &info;
}
