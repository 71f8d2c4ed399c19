#pragma once
// The gameplay scene's controller: sets up the selected level, hands control to the player, counts
// checkpoints and stars, moves the player between locations, plays the closing cut-scene and
// records a won level.

#include <cstdint>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "level/Levels.h"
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
  engine::GameObject* InstantiatedStarParticle = nullptr;
  engine::GameObject* PlayerLocationChangeCam = nullptr;
  std::uint32_t layer_mask = 0;
  int CheckPoint = 0;
  int StarsCollected = 0;
  engine::GameObject* TimeHandler = nullptr;  // the level timer's object
  float cutcamtime = 0;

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

  engine::Ref<engine::GameObject> particle_;  // InstantiatedStarParticle, safe against earlier removal
};
