#pragma once
// Components live on objects. Behaviours are the components the game writes.

#include "platform/core/Ref.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  const LifeToken& Life() const { return life_; }

  // Engine components that keep state outside the object (colliders in the physics world, cameras,
  // agents) follow their object's activity through these.
  virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
  virtual void OnRemoved() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* owner_ = nullptr;
  LifeToken life_;
};

}  // namespace engine
