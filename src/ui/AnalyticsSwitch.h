#pragma once
// The settings' Analytics switch: off until the player turns it on, and beneath it the address the
// events would go to, so the choice is made knowing where they go (the privacy statement says what).

#include "platform/core/Behaviour.h"
#include "platform/ui/Text.h"

class AnalyticsSwitch : public engine::Behaviour {
 public:
  engine::Text* state = nullptr;    // the switch's own words: "Analytics: Off"
  engine::Text* address = nullptr;  // where the events go when it is on

  void Pressed();
  void Refresh();

  const engine::BehaviourClass& Class() const override;
  void OnEnable() override { Refresh(); }
};
