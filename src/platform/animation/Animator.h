#pragma once
// Animation controllers driven by named triggers ("Walk", "Caught", "Dead", "Death"), posing a
// simple procedural rig: the object's children named in `rig`.

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
 public:
  // Parts of the rig the poses move; any may be absent.
  struct Rig {
    Transform* body = nullptr;
    Transform* head = nullptr;
    Transform* leftArm = nullptr;
    Transform* rightArm = nullptr;
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
  } rig;

  // Trigger name → state it starts; a trigger that is not listed starts the state of its own name.
  std::map<std::string, std::string, std::less<>> transitions;
  float speed = 1.0f;

  void SetTrigger(std::string_view trigger);
  const std::string& state() const { return state_; }
  double stateTime() const { return stateTime_; }

  const BehaviourClass& Class() const override;
  void Update() override;

 private:
  void Pose();
  std::string state_ = "Idle";
  double stateTime_ = 0;
};

}  // namespace engine
