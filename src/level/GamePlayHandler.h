#pragma once
// The gameplay scene's controller: sets up the selected level, hands control to the player, counts
// checkpoints and stars, moves the player between locations, plays the closing cut-scene and
// records a won level.
//
// Errors, in level play: none travel. A missing object, record or controller leaves the step
// undone, with at most one warning line (a layer nobody named, an operation a script lacks).

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "level/Levels.h"
#include "level/PlayHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

class GamePlayHandler : public engine::Behaviour {
 public:
  static engine::Ref<GamePlayHandler> instance;

  GameData* Gdata = nullptr;
  engine::GameObject* Player = nullptr;  // its first child carries the view
  engine::GameObject* PlayerToShowAnimation = nullptr;
  engine::GameObject* Enemy = nullptr;
  engine::GameObject* PlayerEnv = nullptr;
  engine::GameObject* IceCreamEnv = nullptr;
  engine::GameObject* OutsideEnv = nullptr;
  std::vector<Levels> levels;  // GameData::kLevelCount of them, indexed by GameManager::instance->LevelSelected
  engine::Prefab StarTemplate;
  engine::Prefab StarPickParticle;
  engine::Ref<engine::GameObject> InstantiatedStarParticle;  // the effect spawned last, until it goes
  engine::GameObject* PlayerLocationChangeCam = nullptr;
  std::uint32_t layer_mask = 0;
  int CheckPoint = 0;
  int StarsCollected = 0;
  engine::GameObject* TimeHandler = nullptr;  // the level timer's object
  float cutcamtime = 0;
  // The HUD's answers to the level (its result panels, the play screen, the objective line),
  // wired by the scene's builder.
  PlayHooks hooks;

  // How the attempt ends, decided once: the closing camera taking the player (or a level's own
  // direct win) wins it; a catch, the clock or a declined extra time loses it. Whatever comes
  // later (a catch after the closing camera, a closing camera after a catch) changes nothing.
  enum class Result { Open, Won, Lost };
  Result result() const { return result_; }
  // Decides the level when it is still open; true when its result is now `wanted`.
  bool EndsAs(Result wanted);
  // Element `level` of `levels`, or null when there is no such record.
  const Levels* LevelRecord(int level) const;
  // The player can be chased, caught and use things: in control, and the level still open.
  bool PlayerInPlay() const;

  static constexpr float kInteractDistance = 3.5f;
  static constexpr double kCheckPointDelay = 0.01;

  void SkipCutCam();
  void StartEndCutCam();
  void EnemyDead();
  void ChangeLocation(engine::GameObject* PreviousEnv, engine::GameObject* NewEnv, engine::Transform* NewPos);
  void InstantiateStarParticle();
  void WinLevel(int levelselected);
  void Interactable(engine::GameObject* G, const std::string& Tag, const std::string& Layer);
  void Interact();
  void PerformActionWithRespectToScript(int l, int f);
  void DestroyInstantiatedParticle();

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;

 private:
  Levels* CurrentLevel();
  void InstantiateStars();
  void ActivatePlayer();
  engine::Routine StartCutCam();
  engine::Routine EndCutCam();

  Result result_ = Result::Open;
};
