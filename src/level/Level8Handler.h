#pragma once
// Level 8: carry the fuel over and pour it where the fire will be lit.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class Level8Handler : public engine::Behaviour {
 public:
  engine::GameObject* PlayerFuel = nullptr;    // in the player's hands from the first use
  engine::GameObject* FuelParticle = nullptr;  // shown once the fuel is poured

  void CheckPoint0();
  void CheckPoint1();
  void EndCam();

  const engine::BehaviourClass& Class() const override;
  void Start() override;

 private:
  void FuelPoured();
};
