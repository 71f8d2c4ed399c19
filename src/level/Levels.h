#pragma once
// One level of the gameplay scene: where the player starts, what the enemy walks, the HUD texts and
// hints, the level's script object, stars, usable objects, cut-scene cameras, time limit and set.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Sprite.h"

struct Levels {
  engine::Transform* PlayerPos = nullptr;
  std::vector<engine::Transform*> EnemyWaypoints;
  std::string ObjectiveText;
  std::vector<const engine::Sprite*> HintImg;  // one per checkpoint, indexed by the counter
  std::string InfoText;
  engine::GameObject* LevelHandler = nullptr;             // carries "Level<n>Handler"
  engine::GameObject* Star = nullptr;                     // children 0..2 place the three stars
  std::vector<engine::Ref<engine::GameObject>> PickAble;  // destroyed when picked: read as none then
  std::vector<engine::GameObject*> Interactable;
  engine::GameObject* StartCutCam = nullptr;  // may be absent
  engine::GameObject* DuringCutCam = nullptr;
  engine::GameObject* EndCutCam = nullptr;
  float LevelTime = 0;
  engine::GameObject* Environment = nullptr;
};
