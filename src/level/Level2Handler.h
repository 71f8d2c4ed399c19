/*
 * Declares the script, with EndCam made public so that it can be registered beside the
 * checkpoints.
 */
#pragma once
// Level 2: both doors are locked.

#include "level/LevelScriptBase.h"
#include "platform/core/GameObject.h"

class Level2Handler : public LevelScriptBase {
 public:
  Level2Handler() : LevelScriptBase(2) {}

  // Either sprite may stay null; its checkpoint then hides nothing.
  engine::GameObject* MainDoorSprite = nullptr;
  engine::GameObject* MiniDoorSprite = nullptr;

  void CheckPoint0();
  void CheckPoint1();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
