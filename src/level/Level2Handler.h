#pragma once
// Level 2: both doors are locked.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Level2Handler : public engine::Behaviour {
 public:
  engine::GameObject* MainDoorSprite = nullptr;
  engine::GameObject* MiniDoorSprite = nullptr;

  void CheckPoint0();
  void CheckPoint1();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
