#pragma once
// A trigger at an exit: takes the player from the house to the street.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class OurHouseToOutSide : public engine::Behaviour {
 public:
  engine::Transform* NewPos = nullptr;

  const engine::BehaviourClass& Class() const override;
  void OnTriggerEnter(engine::GameObject& other) override;
};
