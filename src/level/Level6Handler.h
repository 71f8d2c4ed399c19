#pragma once
// Level 6: go outside and hide the things in the van.

#include "level/MeteredLevelScript.h"
#include "platform/core/GameObject.h"

class Level6Handler : public MeteredLevelScript {
 public:
  static constexpr std::size_t kDoor = 0;  // the meter's target, also while the van is the objective
  static constexpr std::size_t kVan = 1;
  Level6Handler() : MeteredLevelScript(6, kDoor) {}

  engine::GameObject* TriggerGoOutside = nullptr;

  void CheckPoint0();
  void CheckPoint1();
  void CheckPoint2();
  void CheckPoint3();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
};
