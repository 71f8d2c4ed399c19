#pragma once
// A timeline player: plays when its object is activated, moving its object (a cut-scene camera)
// along keyframes over its duration, in scaled time.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"

namespace engine {

class PlayableDirector : public Behaviour {
 public:
  struct Keyframe {
    double time;  // seconds from the start
    glm::vec3 position;
    glm::vec3 eulerDegrees;
  };

  double duration = 5.0;
  std::vector<Keyframe> keyframes;  // in time order; world position and rotation

  double time() const { return time_; }
  bool playing() const { return playing_; }

  const BehaviourClass& Class() const override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();
  double time_ = 0;
  bool playing_ = false;
};

}  // namespace engine
