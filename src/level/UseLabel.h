#pragma once
// What the use prompt says an object is for ("Try the back door"), where its name alone would not
// say it ("Use the back door"). On the object the crosshair finds or on its parent.

#include <string>

#include "platform/core/Behaviour.h"

class UseLabel : public engine::Behaviour {
 public:
  std::string Text;

  const engine::BehaviourClass& Class() const override;
};
