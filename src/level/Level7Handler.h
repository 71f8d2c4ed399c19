#pragma once
// Level 7: walk to his shop with the meter, find him gone and take his diary.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class Level7Handler : public engine::Behaviour {
 public:
  engine::GameObject* TriggerGoInside = nullptr;
  engine::Image* DistanceImg = nullptr;  // its first child carries the meter's text
  bool chk = false;                      // the meter is running

  void CheckPoint0();
  void CheckPoint1();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
};
