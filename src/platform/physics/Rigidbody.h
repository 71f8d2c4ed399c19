#pragma once
// A body the physics world moves: gravity, kinematic mode, and axes it may not move or turn on.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

enum RigidbodyConstraints : std::uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool useGravity = true;
  // A kinematic body follows its transform (set by game code or an agent) and pushes others.
  bool isKinematic = false;
  std::uint32_t constraints = FreezeNone;

  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  void AddForce(const glm::vec3& force);  // an impulse-free force for this step

  // The first solid collider on the same object registers the body; a body added after its
  // colliders takes them over here.
  void OnActiveChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  void* body_ = nullptr;      // the physics backend's body while registered
  glm::vec3 velocity_{0.0f};  // kept until the body is registered
};

}  // namespace engine
