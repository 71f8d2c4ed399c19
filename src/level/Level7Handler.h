#pragma once
// Level 7: walk to his shop with the meter, find him gone and take his diary.

#include "level/MeteredLevelScript.h"
#include "platform/core/GameObject.h"

class Level7Handler : public MeteredLevelScript {
 public:
  static constexpr std::size_t kHisHouse = 0;  // the meter's target
  Level7Handler() : MeteredLevelScript(7, kHisHouse) {}

  engine::GameObject* TriggerGoInside = nullptr;

  void CheckPoint0();
  void CheckPoint1();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
