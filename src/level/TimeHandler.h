#pragma once
// The level's countdown, shown as minutes and seconds on the HUD. The first expiry offers a video
// for extra time; the second fails the level.

#include <string>

#include "platform/core/Behaviour.h"

class TimeHandler : public engine::Behaviour {
 public:
  static engine::Ref<TimeHandler> instance;

  float timeLeft = 0;
  bool check = true;
  int live = 0;

  // "mm:ss" of the time left; negative time reads 00:00, minutes may take more than two digits.
  static std::string Format(float seconds);

  const engine::BehaviourClass& Class() const override;
  void Awake() override;
  void Start() override;
  void Update() override;
};
