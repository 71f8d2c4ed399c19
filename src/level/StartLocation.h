#pragma once
// On a level's environment: the location the level begins in. The scene opens in the house; a level
// that begins elsewhere shows its own location when its environment wakes at level start, and puts
// the other two away, as a location change would.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class StartLocation : public engine::Behaviour {
 public:
  engine::GameObject* Location = nullptr;  // one of the controller's three environments

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
};
