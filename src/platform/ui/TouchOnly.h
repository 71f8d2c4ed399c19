#pragma once
// A control drawn only once a touch screen has been used (the on-screen Use button): before that it
// is invisible but stays where it is, so the keys and mouse bound to it still press it.

#include "platform/core/Behaviour.h"

namespace engine {

class TouchOnly : public Behaviour {
 public:
  const BehaviourClass& Class() const override;
  void Start() override { Show(); }
  void Update() override { Show(); }

 private:
  void Show();
  bool shown_ = true;  // as built
};

}  // namespace engine
