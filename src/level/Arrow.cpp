#include "level/Arrow.h"

#include "core/PlayerSettings.h"
#include "platform/tween/Tweens.h"

const engine::BehaviourClass& Arrow::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Arrow);
  return cls;
}

void Arrow::Start() {
  // Still for players who asked for reduced motion.
  if (!settings::ReducedMotion(engine())) engine::DoScale(transform(), kPulseScale, kPulseSeconds).SetLoops(-1);
}
