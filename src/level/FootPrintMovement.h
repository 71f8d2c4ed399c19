#pragma once
// A footprint walker: hops towards its target (a second standing with the feet shown, a second
// walking with them hidden) and removes itself on arrival or when the target is gone.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"

class FootPrintMovement : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Target;
  engine::NavMeshAgent* agent = nullptr;
  engine::GameObject* Child0 = nullptr;
  engine::GameObject* Child1 = nullptr;
  float time = 0;
  bool chk = false;

  static constexpr float kWalkSpeed = 3.5f;
  static constexpr float kArrivalDistance = 2.0f;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;

 private:
  void ShowFeet(bool shown) const;
};
