#pragma once
// Colliders on objects. A collider without a rigid body on its object is static; with one it
// moves with the body. Triggers report entries instead of blocking.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

class PhysicsWorld;

class Collider : public Component {
 public:
  ~Collider() override;
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // offset from the object's origin, in its local frame
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);

  void OnActiveChanged(bool active) override;
  void OnRemoved() override;

 protected:
  friend class PhysicsWorld;
  void* body_ = nullptr;  // the physics backend's object while registered
  bool enabled_ = true;
};

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};
};

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
};

// Upright capsule: `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
};

}  // namespace engine
