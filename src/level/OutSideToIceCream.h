#pragma once
// A trigger at an exit: takes the player from the street into the ice-cream shop.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class OutSideToIceCream : public engine::Behaviour {
 public:
  engine::Transform* NewPos = nullptr;

  const engine::BehaviourClass& Class() const override;
  void OnTriggerEnter(engine::GameObject& other) override;
};
