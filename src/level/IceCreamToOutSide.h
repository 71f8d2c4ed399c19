#pragma once
// A trigger at an exit: takes the player from the ice-cream shop back to the street.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class IceCreamToOutSide : public engine::Behaviour {
 public:
  engine::Transform* NewPos = nullptr;

  const engine::BehaviourClass& Class() const override;
  void OnTriggerEnter(engine::GameObject& other) override;
};
