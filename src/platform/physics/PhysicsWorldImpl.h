#pragma once
// The Bullet side of the physics world, shared by its source files.

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsEntry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Static geometry never pairs with static geometry, nor the parts of one body with each other, nor
// a body the solver does not move with another such body unless one of them is a trigger.
class PartsFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct SweepHit {
  bool hit = false;
  float distance = 0;  // how far the shape can travel before touching
  glm::vec3 normal{0.0f};
  glm::vec3 point{0.0f};  // where it touches
};

// How far a shape sinks into the surface it overlaps most, and the way out of it.
struct Overlap {
  float depth = 0;  // zero when it overlaps nothing
  glm::vec3 normal{0.0f};
};

struct TriggerEntry {
  std::uint64_t trigger;
  std::uint64_t other;
};

struct PhysicsWorld::Impl {
  explicit Impl(Engine& e);
  ~Impl();

  Engine& engine;
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PartsFilter filter;

  std::vector<std::unique_ptr<physics::Entry>> entries;
  std::vector<physics::PoseWatch> poses;  // entries[i]'s object, flat for the per-frame check
  std::vector<physics::Entry*> bodies;    // dynamic and kinematic ones, whose settings may change
  std::unordered_map<std::uint64_t, physics::Entry*> byId;
  std::uint64_t nextId = 1;
  double accumulator = 0;

  using Pair = std::pair<std::uint64_t, std::uint64_t>;
  std::set<Pair> overlapping;         // trigger contacts after the last step
  std::vector<TriggerEntry> entered;  // new ones since the last delivery

  // Registration.
  physics::Entry& Add(std::unique_ptr<physics::Entry> entry);
  void Remove(physics::Entry& entry);
  void MakeBody(physics::Entry& entry);
  void Configure(physics::Entry& entry);  // mass, gravity, kinematic mode, constraints
  void ReadPose(physics::Entry& entry);   // the object's transform into Bullet
  void WritePose(physics::Entry& entry);  // a dynamic body's pose into its object

  // Stepping.
  void Step();
  void SyncPoses();     // objects moved by game code since the last frame
  void SyncSettings();  // rigid body settings changed by game code
  void CollectTriggerContacts();
  void DeliverTriggerEntries();

  // Queries.
  SweepHit Sweep(const physics::Entry& self, const glm::vec3& from, const glm::vec3& delta) const;
  Overlap DeepestOverlap(const physics::Entry& self, const glm::vec3& at);
};

}  // namespace engine
