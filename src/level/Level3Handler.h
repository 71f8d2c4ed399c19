#pragma once
// Level 3: open the locked door.

#include "platform/core/Behaviour.h"

class Level3Handler : public engine::Behaviour {
 public:
  void CheckPoint0();
  void CheckPoint1();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
};
