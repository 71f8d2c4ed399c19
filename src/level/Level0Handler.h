#pragma once
// Level 0: sit on the sofa.

#include "level/LevelScriptBase.h"

class Level0Handler : public LevelScriptBase {
 public:
  Level0Handler() : LevelScriptBase(0) {}

  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
};
