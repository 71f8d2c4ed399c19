#pragma once
// Level 8: carry the fuel over and pour it where the fire will be lit.

#include "level/LevelScriptBase.h"
#include "platform/core/GameObject.h"

class Level8Handler : public LevelScriptBase {
 public:
  Level8Handler() : LevelScriptBase(8) {}

  engine::GameObject* PlayerFuel = nullptr;    // in the player's hands from the first use
  engine::GameObject* FuelParticle = nullptr;  // shown once the fuel is poured

  void CheckPoint0();
  void CheckPoint1();
  using LevelScriptBase::EndCam;

  const engine::BehaviourClass& Class() const override;
  void Start() override;

 private:
  void FuelPoured();
};
