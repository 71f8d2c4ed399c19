#pragma once
// Level 4: hide in the closet before he comes.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Level4Handler : public engine::Behaviour {
 public:
  engine::GameObject* Door = nullptr;  // hidden for the whole level

  void CheckPoint0();
  void CheckPoint1();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
