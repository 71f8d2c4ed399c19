#include "level/UseLabel.h"

const engine::BehaviourClass& UseLabel::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(UseLabel);
  return cls;
}
