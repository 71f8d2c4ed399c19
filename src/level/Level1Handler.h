#pragma once
// Level 1: unlock the double door; the lock falls and the door closes behind the player.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Level1Handler : public engine::Behaviour {
 public:
  engine::GameObject* LeftDoor = nullptr;
  engine::GameObject* RightDoor = nullptr;

  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
  void Start() override;

 private:
  void DropLockAndCloseDoors();
};
