#pragma once
// The crosshair highlight: red while the view points at anything on the layer "Interactable"
// within reach, white otherwise.

#include <cstdint>

#include "platform/core/Behaviour.h"

class Interactables : public engine::Behaviour {
 public:
  float rayLength = 3.5f;
  std::uint32_t layer_mask = 0;

  const engine::BehaviourClass& Class() const override;
  void Start() override;
  void Update() override;
};
