#pragma once
// An engine with a physics world, boxes and balls placed in one call, and a behaviour that
// records the trigger entries it hears of.

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace engine::testing_physics {

// Appends "<own object><<other object>" for every trigger entry.
class TriggerLog : public Behaviour {
 public:
  const BehaviourClass& Class() const override {
    static const auto cls = DefineBehaviour<TriggerLog>("TriggerLog");
    return cls;
  }
  std::vector<std::string>* entries = nullptr;
  std::function<void(TriggerLog&, GameObject& other)> onEnter;

  void OnTriggerEnter(GameObject& other) override {
    if (entries) entries->push_back(gameObject().name + "<" + other.name);
    if (onEnter) onEnter(*this, other);
  }
};

class PhysicsFixture : public testing_engine::EngineFixture {
 protected:
  PhysicsWorld world{eng};
  std::vector<std::string> entries;

  GameObject& Box(std::string name, glm::vec3 position, glm::vec3 size, GameObject* parent = nullptr) {
    GameObject& object = eng.CreateObject(std::move(name), parent);
    object.transform().localPosition = position;
    object.AddComponent<BoxCollider>([&](BoxCollider& c) { c.size = size; });
    return object;
  }
  GameObject& Trigger(std::string name, glm::vec3 position, glm::vec3 size) {
    GameObject& object = eng.CreateObject(std::move(name));
    object.transform().localPosition = position;
    object.AddComponent<BoxCollider>([&](BoxCollider& c) {
      c.size = size;
      c.isTrigger = true;
    });
    return object;
  }
  GameObject& Ball(std::string name, glm::vec3 position, float radius = 0.5f) {
    GameObject& object = eng.CreateObject(std::move(name));
    object.transform().localPosition = position;
    object.AddComponent<SphereCollider>([&](SphereCollider& c) { c.radius = radius; });
    return object;
  }
  Rigidbody& Body(GameObject& object, bool kinematic = false) {
    return object.AddComponent<Rigidbody>([&](Rigidbody& b) { b.isKinematic = kinematic; });
  }
  TriggerLog& Listen(GameObject& object) {
    return object.AddComponent<TriggerLog>([&](TriggerLog& log) { log.entries = &entries; });
  }
  CharacterController& Character(GameObject& object) { return object.AddComponent<CharacterController>(); }

  bool Ray(glm::vec3 origin, glm::vec3 direction, float distance, RaycastHit& hit,
           std::uint32_t mask = PhysicsWorld::kDefaultRaycastLayers) const {
    return world.Raycast(origin, direction, distance, hit, mask);
  }
  std::string HitName(glm::vec3 origin, glm::vec3 direction, float distance = 100,
                      std::uint32_t mask = PhysicsWorld::kDefaultRaycastLayers) const {
    RaycastHit hit;
    return Ray(origin, direction, distance, hit, mask) ? hit.gameObject->name : "";
  }
};

}  // namespace engine::testing_physics
