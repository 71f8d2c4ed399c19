#pragma once
// Level 0: sit on the sofa.

#include "platform/core/Behaviour.h"

class Level0Handler : public engine::Behaviour {
 public:
  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
};
