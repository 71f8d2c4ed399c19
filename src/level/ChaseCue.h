#pragma once
// What the player sees the moment he starts chasing: the edge of the view pulses red and the view
// gives a short jolt (left out when the player has asked for reduced motion). It starts on the
// change from patrol to chase, not while the chase lasts, so it marks the moment to turn and run.

#include <glm/vec3.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

class ChaseCue : public engine::Behaviour {
 public:
  engine::Image* Vignette = nullptr;  // over the view, under the panels
  static constexpr double kPulseSeconds = 0.9;
  static constexpr double kShakeSeconds = 0.35;
  static constexpr float kShakeMetres = 0.035f;

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;

  // Seconds since the cue started, or a negative number when none runs.
  double sinceCue() const { return cueAt_ < 0 ? -1 : Now() - cueAt_; }

 private:
  double Now() const;
  bool Chasing() const;
  void Begin();
  void Shake(double since);
  void StopShake();

  bool wasChasing_ = false;
  double cueAt_ = -1;
  bool shaking_ = false;
  engine::Ref<engine::GameObject> view_;  // the player's camera, shaken about its resting place
  glm::vec3 rest_{0.0f};
};
