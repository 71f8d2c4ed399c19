#pragma once
// The gameplay HUD as the scenario tests lay it out: every panel, text and button the HUD drives,
// the complete panel's star row and Next button where the HUD looks for them, and the fade overlay
// hidden with its behaviour, as in the game.

#include <string>
#include <vector>

#include "core/GameData.h"
#include "level/ImageFadeBlack.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace gameplay_test {

struct TestHud {
  engine::GameObject* canvas = nullptr;
  UIManager* manager = nullptr;              // on "Canvas/HUD"
  engine::GameObject* nextButton = nullptr;  // child 3 of the complete panel's content
  std::vector<engine::Image*> filledStars;   // hidden and clear until a win shows them
};

// Its start-up runs with the rest of the scene.
inline TestHud BuildTestHud(engine::Engine& e, GameData& data) {
  using engine::GameObject;
  TestHud built;
  GameObject& canvas = e.CreateObject("Canvas");
  built.canvas = &canvas;
  auto panel = [&](const char* name) {
    GameObject& p = e.CreateObject(name, &canvas);
    p.SetActive(false);
    return &p;
  };
  auto text = [&](const char* name, GameObject* parent, const char* initial = "") {
    auto& t = e.CreateObject(name, parent).AddComponent<engine::Text>();
    t.text = initial;
    return &t;
  };
  auto image = [&](const char* name, GameObject* parent) {
    return &e.CreateObject(name, parent).AddComponent<engine::Image>();
  };

  GameObject* main = panel("MainPanel");
  GameObject* complete = panel("LevelCompletePanel");
  GameObject& content = e.CreateObject("Content", complete);
  GameObject& row = e.CreateObject("Stars", &content);
  for (int i = 0; i < 3; ++i) {
    GameObject& slot = e.CreateObject("Slot" + std::to_string(i), &row);
    GameObject& filled = e.CreateObject("Filled", &slot);
    filled.SetActive(false);
    built.filledStars.push_back(&filled.AddComponent<engine::Image>([](engine::Image& im) {
      im.color = {1, 1, 1, 0};
    }));
  }
  engine::Text* scoreWin = text("ScoreWinText", &content);
  e.CreateObject("HomeButton", &content);
  built.nextButton = &e.CreateObject("NextButton", &content);
  GameObject* failed = panel("LevelFailed");
  GameObject* objective = panel("ObjectivePanelStart");
  GameObject* showHint = panel("ShowHintPanel");
  GameObject& hintButton = e.CreateObject("HintBtn", main);
  hintButton.SetActive(false);
  GameObject& fade = e.CreateObject("FadedImage", &canvas);
  fade.SetActive(false);
  engine::Image& fadeImage = fade.AddComponent<engine::Image>();
  fade.AddComponent<ImageFadeBlack>();

  built.manager = &e.CreateObject("HUD", &canvas).AddComponent<UIManager>([&](UIManager& u) {
    u.Gdata = &data;
    u.MainPanel = main;
    u.LevelCompletePanel = complete;
    u.PausePanel = panel("PausePanel");
    u.LevelFailed = failed;
    u.ObjectivePanelStart = objective;
    u.HintPanel = panel("HintPanel");
    u.WatchVideoPanel = panel("WatchVideoPanel");
    u.ShowHintPanel = showHint;
    u.Crosshair = image("Crosshair", main);
    u.FadedImage = &fadeImage;
    u.HintImg = image("HintImg", showHint);
    u.HintBtn = &hintButton.AddComponent<engine::Button>();
    u.SkipBtn = &e.CreateObject("SkipBtn", &canvas).AddComponent<engine::Button>();
    u.InfoUpdate = text("InfoUpdate", main);
    u.CoinText = text("CoinText", main);
    u.TimeText = text("TimeText", main);
    u.ObjectiveStartText = text("ObjectiveStartText", objective);
    u.ScoreWinText = scoreWin;
    u.ScoreLoseText = text("ScoreLoseText", failed, "before");
  });
  return built;
}

}  // namespace gameplay_test
