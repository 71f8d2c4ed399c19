#pragma once
// A small gameplay scene on the real engine: the game manager and persistence, a gameplay
// controller holding ten level records, the player, the enemy, the caught-animation body, the timer
// object and the HUD with every panel it drives.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/PersistentDataManager.h"
#include "level/GamePlayHandler.h"
#include "level/TimeHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Services.h"
#include "platform/ui/Sprite.h"
#include "sound/AudioClipsSource.h"
#include "sound/SoundManager.h"
#include "support/EngineFixture.h"
#include "support/TestHud.h"
#include "ui/UIManager.h"

namespace gameplay_test {

using engine::GameObject;

class GameplayScene {
 public:
  // Records and assets outlive the engine: its shutdown still reads them.
  GameData data = GameData::InitialAsset();
  GA flags;
  engine::Sprite hintA{"hintA"}, hintB{"hintB"};
  engine::AudioClip gameplayMusic{"GamePlay"}, success{"LevelSuccess"}, failed{"LevelFailed"}, click{"Click"},
      death{"PlayerDeath"};
  testing_support::TempFolder folder;
  std::unique_ptr<engine::Trace> trace = engine::Trace::InMemory();
  engine::Engine eng{engine::testing_engine::TestConfig(folder.Path()), *trace};
  engine::Services services{eng, engine::ServicesFor(engine::testing_engine::TestConfig(folder.Path()))};
  GameManager* manager = nullptr;
  GamePlayHandler* game = nullptr;
  UIManager* hud = nullptr;
  TimeHandler* timer = nullptr;
  GameObject* canvas = nullptr;
  GameObject* nextButton = nullptr;  // child 3 of the complete panel's content
  std::vector<engine::Image*> filledStars;

  GameplayScene() {
    SoundManager::ForgetInstance();
    data.Coins = 50;
    manager = &eng.CreateObject("GameManager").AddComponent<GameManager>();
    eng.CreateObject("Persistence").AddComponent<PersistentDataManager>([&](PersistentDataManager& p) {
      p.gameData = &data;
      p._GA = &flags;
    });
    eng.CreateObject("Clips").AddComponent<AudioClipsSource>([&](AudioClipsSource& c) {
      c.GamePlayClip = &gameplayMusic;
      c.LevelSuccessClip = &success;
      c.LevelFailedClip = &failed;
      c.GenericButtonClick = &click;
      c.PlayerDeath = &death;
    });

    // The controller's own start-up is not under test here: it sits on an inactive object and is
    // registered by hand.
    GameObject& controller = eng.CreateObject("GamePlayHandler");
    controller.SetActive(false);
    game = &controller.AddComponent<GamePlayHandler>([&](GamePlayHandler& g) {
      g.Gdata = &data;
      g.levels.resize(GameData::kLevelCount);
      for (int i = 0; i < GameData::kLevelCount; ++i) {
        auto& level = g.levels[static_cast<std::size_t>(i)];
        level.ObjectiveText = "Objective " + std::to_string(i);
        level.InfoText = "Info " + std::to_string(i);
        level.HintImg = {&hintA, &hintB};
        level.LevelTime = 90;
      }
    });
    GamePlayHandler::instance = engine::Ref<GamePlayHandler>(game);
    game->Player = &eng.CreateObject("Player");
    game->Player->SetActive(false);
    game->PlayerToShowAnimation = &eng.CreateObject("PlayerToShowAnimation");
    game->PlayerToShowAnimation->SetActive(false);
    game->Enemy = &eng.CreateObject("Enemy");
    game->TimeHandler = &eng.CreateObject("TimeHandler");
    game->TimeHandler->SetActive(false);
    timer = &game->TimeHandler->AddComponent<TimeHandler>();
  }

  // The HUD as the gameplay scene lays it out; its start-up runs on the next frame.
  void BuildHud() {
    TestHud built = BuildTestHud(eng, data);
    canvas = built.canvas;
    hud = built.manager;
    hud->AnswerTo(*game);
    nextButton = built.nextButton;
    filledStars = std::move(built.filledStars);
  }

  // The scene of `level` started, the HUD in its objective state.
  void StartLevel(int level) {
    manager->LevelSelected = level;
    BuildHud();
    Frames(1);
  }

  // The HUD in play, as the gameplay controller leaves it when it hands control over.
  void StartPlaying(int level) {
    StartLevel(level);
    hud->CloseStartObjectivePanelBtn();
    trace->Clear();
  }

  // Fixed 1/60 s frames; the very first one is 0 s long, as the app steps it.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) eng.Frame(eng.time().frameCount == 0 ? 0.0 : engine::testing_engine::kFrameSeconds);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  double clock() const { return eng.time().timeScale; }
  bool shown(GameObject* object) const { return object->activeSelf(); }

  // Game-manager hooks since the trace was last cleared, "Name" or "Name(true)".
  std::vector<std::string> Hooks() const {
    std::vector<std::string> names;
    for (const auto& e : trace->Events("hook")) {
      std::string name = e["name"];
      if (e.contains("arg")) name += e["arg"].get<bool>() ? "(true)" : "(false)";
      names.push_back(name);
    }
    return names;
  }
  std::vector<std::string> Effects() const {
    std::vector<std::string> clips;
    for (const auto& e : trace->Events("effect")) clips.push_back(e["clip"]);
    return clips;
  }
  bool Saved() { return eng.services().store.HasKey(PersistentDataManager::kGameDataKey); }
};

}  // namespace gameplay_test
