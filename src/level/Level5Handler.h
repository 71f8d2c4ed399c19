#pragma once
// Level 5: escape his shop and find the way home, with the meter counting the metres to it.

#include "level/MeteredLevelScript.h"
#include "platform/core/GameObject.h"

class Level5Handler : public MeteredLevelScript {
 public:
  static constexpr std::size_t kHouse = 1;  // the meter's target
  Level5Handler() : MeteredLevelScript(5, kHouse) {}

  engine::GameObject* Door = nullptr;
  engine::GameObject* TriggerGoOutside = nullptr;

  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
