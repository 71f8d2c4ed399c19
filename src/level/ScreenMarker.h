#pragma once
// A way-finding marker: the HUD's marker picture held over this object's place in the world, on
// top of everything, pulsing, while the object is active and in front of the view. Level scripts
// retire it by deactivating the object, as they did the glowing pointer it replaces.

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

class ScreenMarker : public engine::Behaviour {
 public:
  engine::Image* Marker = nullptr;  // on the in-play panel
  static constexpr double kPulseSeconds = 1.2;
  static constexpr float kPulseGrowth = 0.25f;  // the marker grows this much at the pulse's top

  const engine::BehaviourClass& Class() const override;
  void Update() override;
  void OnDisable() override;
};
