#pragma once
// Level 4: hide in the closet before he comes.

#include "level/LevelScriptBase.h"
#include "platform/core/GameObject.h"

class Level4Handler : public LevelScriptBase {
 public:
  Level4Handler() : LevelScriptBase(4) {}

  engine::GameObject* Door = nullptr;         // hidden for the whole level
  engine::GameObject* PlayerTorch = nullptr;  // in the player's hand, lit, once taken

  void CheckPoint0();
  void CheckPoint1();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
