#pragma once
// Animation controllers driven by named triggers ("Walk", "Caught", "Dead", "Death"), posing a
// simple procedural rig: the object's children named in `rig`.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace engine {

class Animator : public Behaviour {
 public:
  // Parts of the rig the poses move; any may be absent. Poses are relative to the parts' rest
  // poses, read at the first frame step (and again for a part that is replaced). A part with a
  // mesh turns at its joint: arms and legs at their top end, head and body at their bottom end;
  // a part without one turns about its origin. Falling over turns the whole figure about the
  // origin of the parts' parent (the feet).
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
  enum Part { kBody, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kPartCount };
  // What a pose does to one part, on top of its rest pose.
  struct Offset {
    glm::vec3 eulerDegrees{0.0f};  // about the joint
    glm::vec3 position{0.0f};
  };
  struct Pose {
    std::array<Offset, kPartCount> parts{};
    float tipDegrees = 0;        // the whole figure, about x through the feet
    float lift = 0;              // raises (or lowers) the whole figure
    float upperLeanDegrees = 0;  // head and arms carried round the body's joint, about x
  };
  struct Rest {
    Transform* part = nullptr;
    Ref<GameObject> object;  // the part's object, so a destroyed part is left alone
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 joint{0.0f};            // in the parent's frame
    float halfThickness = 0;          // of the mesh, front to back
    bool followsAnotherPart = false;  // a child of another part moves with it
  };

  std::array<Transform*, kPartCount> Parts() const;
  void ReadRestPoses();
  static Rest ReadRest(Transform& part, bool hangs, const std::array<Transform*, kPartCount>& parts);
  Pose CurrentPose() const;
  void Apply(const Pose& pose);

  std::string state_ = "Idle";
  double stateTime_ = 0;
  std::array<Rest, kPartCount> rest_{};
};

}  // namespace engine
