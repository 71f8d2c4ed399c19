#pragma once
// An overlay image that darkens towards black and hides itself 3 s after it is shown.

#include "platform/core/Behaviour.h"

class ImageFadeBlack : public engine::Behaviour {
 public:
  bool chk = true;  // the removal has not been scheduled yet in this showing

  static constexpr double kShowSeconds = 3.0;

  void Disable();

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;
};
