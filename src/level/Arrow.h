#pragma once
// A pointer that pulses in size.

#include "platform/core/Behaviour.h"

class Arrow : public engine::Behaviour {
 public:
  static constexpr float kPulseScale = 0.6f;
  static constexpr double kPulseSeconds = 2.0;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
};
