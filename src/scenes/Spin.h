#pragma once
// Small looks of the gameplay scene's things: a star turning on its upright axis, and a burst of
// sparkles that stops emitting after a moment so its cloud dies away by itself.

#include "platform/core/Behaviour.h"

class Spin : public engine::Behaviour {
 public:
  float degreesPerSecond = 90;

  const engine::BehaviourClass& Class() const override;
  void Update() override;
};

class BurstOnce : public engine::Behaviour {
 public:
  double emitSeconds = 0.35;

  const engine::BehaviourClass& Class() const override;
  void Update() override;

 private:
  double age_ = 0;
};
