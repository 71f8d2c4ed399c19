#pragma once
// What the physics world keeps for one registered collider or character controller: its Bullet
// object and shape, the body it moves with, and the last pose read from its object.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Ref.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

namespace physics {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// Broadphase groups: static geometry never pairs with static geometry.
inline constexpr int kStaticGroup = 1;
inline constexpr int kMovingGroup = 2;
inline constexpr int kAllGroups = -1;

enum class Role {
  Static,     // no rigid body: moved only by game code, synced when its transform changes
  Follower,   // part of a rigid body that is not the body's own shape (child collider, trigger)
  Dynamic,    // the body's own shape, moved by the simulation
  Kinematic,  // the body's own shape, moved by game code and pushing others
  Character,  // a character controller's capsule
};

// The transforms from an object up to its root as last read; any change in the chain moves it.
// Only pointers still held by the live chain are followed, so a destroyed former parent is safe.
// Kept in one flat list by the world and checked every frame, so the usual shallow chains are
// stored inline.
class PoseWatch {
 public:
  bool Changed() const;  // of the object last remembered
  void Prefetch() const { __builtin_prefetch(near_[0].transform); }
  void Remember(const Transform& transform);

 private:
  struct Link {
    const Transform* transform = nullptr;
    const Transform* parent = nullptr;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };
  static constexpr std::size_t kInline = 4;
  const Link& At(std::size_t i) const { return i < kInline ? near_[i] : far_[i - kInline]; }
  std::array<Link, kInline> near_{};
  std::vector<Link> far_;
  std::size_t count_ = 0;
};

struct ShapeSpec {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  glm::vec3 halfExtents{0.5f};  // box
  float radius = 0.5f;          // sphere, capsule
  float halfSegment = 0.0f;     // capsule: half the distance between the caps' centres
  glm::vec3 center{0.0f};       // in the object's local (unscaled) frame

  ShapeSpec Scaled(const glm::vec3& scale) const;  // sizes in world units
  std::unique_ptr<btCollisionShape> Make() const;
  bool Contains(const glm::vec3& local) const;  // a point in the shape's own frame
};

struct Entry {
  std::uint64_t id = 0;
  Role role = Role::Static;
  Collider* collider = nullptr;
  CharacterController* controller = nullptr;
  GameObject* object = nullptr;   // the collider's or controller's object
  Ref<Rigidbody> rigidbody;       // the body this collider belongs to (own object or a parent)
  const void* bodyKey = nullptr;  // that body's address, to keep its parts from colliding
  bool isTrigger = false;
  bool mover = false;     // has a rigid body or a character controller: can enter triggers
  ShapeSpec spec;         // sizes before the object's scale
  glm::vec3 scale{1.0f};  // the world scale the shape was built with
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> body;
  // The settings the Bullet body was built with, to notice when game code changes them.
  bool appliedKinematic = false;
  bool appliedGravity = true;
  float appliedMass = 1.0f;
  std::uint32_t appliedConstraints = 0;
  std::size_t index = 0;  // in the world's lists of entries and poses

  btRigidBody* rigid() const { return btRigidBody::upcast(body.get()); }
  // The object a ray hit reports: the rigid body's object when the collider belongs to one.
  GameObject& reportObject() const;
};

inline Entry* EntryOf(const btCollisionObject* object) {
  return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}

}  // namespace physics
}  // namespace engine
