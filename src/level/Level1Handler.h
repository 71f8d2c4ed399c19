#pragma once
// Level 1: unlock the double door; the lock falls and the door closes behind the player.

#include "level/LevelScriptBase.h"
#include "platform/core/GameObject.h"

class Level1Handler : public LevelScriptBase {
 public:
  Level1Handler() : LevelScriptBase(1) {}

  engine::GameObject* LeftDoor = nullptr;
  engine::GameObject* RightDoor = nullptr;

  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
  void Start() override;

 private:
  void DropLockAndCloseDoors();
};
