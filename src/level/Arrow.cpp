/*
 * Starts one endlessly looping scale tween, so no per-frame update is needed here.
 */
#include "level/Arrow.h"

#include "platform/tween/Tweens.h"

const engine::BehaviourClass& Arrow::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(Arrow);
  return cls;
}

void Arrow::Start() { engine::DoScale(transform(), kPulseScale, kPulseSeconds).SetLoops(-1); }
