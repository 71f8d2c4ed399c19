/*
 * Declares a script with no scene fields: the door it opens is object 0 of the level's record.
 */
#pragma once
// Level 3: open the locked door.

#include "level/LevelScriptBase.h"

class Level3Handler : public LevelScriptBase {
 public:
  Level3Handler() : LevelScriptBase(3) {}

  void CheckPoint0();
  void CheckPoint1();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
};
