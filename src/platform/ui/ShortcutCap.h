#pragma once
// The key cap on a button's face: the name of the control that presses it (its parent button's
// shortcut) for the device in use, "Esc" or "Start", and nothing on a touch screen.

#include "platform/core/Behaviour.h"

namespace engine {

class ShortcutCap : public Behaviour {
 public:
  const BehaviourClass& Class() const override;
  void Start() override { Show(); }
  void Update() override { Show(); }

 private:
  void Show();
};

}  // namespace engine
