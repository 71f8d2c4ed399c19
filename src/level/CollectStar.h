#pragma once
// A collectable star: the player's touch counts it and removes it; its removal shows the effect.

#include "platform/core/Behaviour.h"

class CollectStar : public engine::Behaviour {
 public:
  const engine::BehaviourClass& Class() const override;
  void OnTriggerEnter(engine::GameObject& other) override;
  void OnDestroy() override;
};
