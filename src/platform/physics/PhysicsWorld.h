#pragma once
// The 3D physics of a running game, on Bullet: static and moving colliders in one collision group
// per layer, ray casts against layer masks, trigger entries, rigid bodies stepped at a fixed
// 50 Hz in scaled time.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace engine {

class Collider;
class CharacterController;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
  Collider* collider = nullptr;
  // The rigid body's object when the collider belongs to one, else the collider's object.
  GameObject* gameObject = nullptr;
};

class PhysicsWorld : public FrameSystem {
 public:
  static constexpr double kFixedStep = 1.0 / 50.0;
  // Every layer but "Ignore Raycast".
  static constexpr std::uint32_t kDefaultRaycastLayers = ~LayerBit(Layer::IgnoreRaycast);
  static constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The first hit along the ray within maxDistance on the layers of the mask; triggers are ignored.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
               std::uint32_t layerMask = kDefaultRaycastLayers) const;

  // Fixed steps for the frame's scaled time, then the trigger entries they produced.
  void Physics(double scaledDelta) override;

  // Called by the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(CharacterController& controller);
  void Unregister(CharacterController& controller);
  void Register(Rigidbody& body);  // takes over colliders registered before the body existed
  float MoveCharacter(CharacterController& controller, const glm::vec3& motion);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
