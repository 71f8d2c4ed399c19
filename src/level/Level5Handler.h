#pragma once
// Level 5: escape his shop and find the way home, with the meter counting the metres to it.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

class Level5Handler : public engine::Behaviour {
 public:
  engine::GameObject* Door = nullptr;
  engine::GameObject* TriggerGoOutside = nullptr;
  engine::Image* DistanceImg = nullptr;  // its first child carries the meter's text
  bool chk = false;                      // the meter is running

  void CheckPoint0();
  void CheckPoint1();

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
};
