/*
 * Caps the public value every frame before passing it to the material, so other code may set it
 * freely; without a MaterialFloats component nothing is written.
 */
#include "level/BlurControl.h"

#include <algorithm>

#include "platform/core/GameObject.h"

const engine::BehaviourClass& BlurControl::Class() const {
  static const auto cls = ENGINE_BEHAVIOUR(BlurControl);
  return cls;
}

void BlurControl::Start() {
  value = 0;
  Write();
}

void BlurControl::Update() {
  value = std::min(value, kMaxBlur);
  Write();
}

void BlurControl::Write() {
  if (auto* material = gameObject().GetComponent<MaterialFloats>()) material->SetFloat(kProperty, value);
}
