#pragma once
// Level 6: go outside and hide the things in the van.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class Level6Handler : public engine::Behaviour {
 public:
  engine::GameObject* TriggerGoOutside = nullptr;
  engine::Image* DistanceImg = nullptr;  // its first child carries the meter's text
  bool chk = false;                      // the meter is running

  void CheckPoint0();
  void CheckPoint1();
  void CheckPoint2();
  void CheckPoint3();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
  void Update() override;
};
