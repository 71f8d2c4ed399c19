/*
 * Keeps a Bullet world in step with the scene's objects. Each registered collider or character
 * controller gets an entry holding its shape, its Bullet object and a remembered pose; the
 * component keeps a raw pointer back to that entry, which is cleared when either side goes. Every
 * frame, poses changed by game code are first read into Bullet, then the accumulated time is spent
 * in fixed steps, and after each step the dynamic bodies are written back to their objects and
 * trigger contacts gathered. Trigger entries go out last, once stepping is over. The entry and
 * pose lists run in parallel and must change together.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using physics::Entry;
using physics::Role;
using physics::ShapeSpec;
using physics::ToBt;
using physics::ToGlm;

namespace {

// The most steps one frame may run; whole steps still due beyond this are discarded, so the
// simulation then falls behind game time.
constexpr int kMaxStepsPerFrame = 8;
// Frame times are sums of 1/60 s; a step due at exactly 0.02 s must not wait a frame.
constexpr double kStepEpsilon = 1e-9;

// The nearest body at or above the object, its own first. Null makes a collider static.
Rigidbody* OwningBody(GameObject& object) {
  for (Transform* at = &object.transform(); at; at = at->parent())
    if (auto* body = at->gameObject().GetComponent<Rigidbody>()) return body;
  return nullptr;
}

// Sizes are taken as absolute values, so a negative one still gives a valid shape. A capsule's
// half segment is what remains of half its height after one cap: height 2 and radius 0.5 give 0.5,
// while a height below the diameter gives 0, a plain sphere.
ShapeSpec SpecOf(const Collider& collider) {
  ShapeSpec spec;
  spec.center = collider.center;
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    spec.kind = ShapeSpec::Kind::Box;
    spec.halfExtents = glm::abs(box->size) * 0.5f;
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    spec.kind = ShapeSpec::Kind::Sphere;
    spec.radius = std::abs(sphere->radius);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    spec.kind = ShapeSpec::Kind::Capsule;
    spec.radius = std::abs(capsule->radius);
    spec.halfSegment = std::max(std::abs(capsule->height) * 0.5f - spec.radius, 0.0f);
  }
  return spec;
}

// The lengths of the matrix's basis columns, so rotation drops out and a mirrored axis comes back
// positive.
glm::vec3 WorldScale(const glm::mat4& world) {
  return {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))};
}

// Compares with a tolerance, because the scale is recomputed from a matrix and rounding alone
// would otherwise rebuild shapes as objects turn. The tolerance is relative above 1: at scale 100
// a difference up to 0.001 is ignored, at 0.5 one up to 0.00001.
bool ScaleMoved(const glm::vec3& a, const glm::vec3& b) {
  return glm::any(glm::greaterThan(glm::abs(a - b), glm::vec3(1e-5f) * glm::max(glm::abs(a), glm::vec3(1.0f))));
}

}  // namespace

// Once installed, this callback replaces Bullet's own group and mask test, which is why that test
// is repeated here first.
bool PartsFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
      !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
    return false;
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  const Entry* ea = physics::EntryOf(oa);
  const Entry* eb = physics::EntryOf(ob);
  // Static colliders without a body and characters have a null key, so null must not count as a
  // match.
  if (ea && eb && ea->bodyKey && ea->bodyKey == eb->bodyKey) return false;
  // Contacts are read for the solver (a dynamic body in the pair) and for trigger entries only: a
  // character or a kinematic body against the walls would be computed every step for nobody.
  const bool trigger = (ea && ea->isTrigger) || (eb && eb->isTrigger);
  return trigger || !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
  world.setGravity(ToBt(kGravity));
  // Static geometry keeps its bounds until it is moved; only active objects are refreshed.
  world.setForceUpdateAllAabbs(false);
  world.getPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world holds raw pointers to these objects, so they leave it before the entries that
  // own them are freed.
  for (auto& entry : entries) world.removeCollisionObject(entry->body.get());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {
  engine.SetPhysics(this);
  engine.AddSystem(*this);
}

PhysicsWorld::~PhysicsWorld() {
  Engine& engine = impl_->engine;
  if (engine.physics() == this) engine.SetPhysics(nullptr);
  engine.RemoveSystem(*this);
  // Components that outlive the world must not reach back into it.
  for (auto& entry : impl_->entries) {
    if (entry->collider) entry->collider->body_ = nullptr;
    if (entry->controller) entry->controller->ghost_ = nullptr;
    // Several entries can share one Rigidbody, but only the entry that is its shape is recorded in
    // it.
    if (Rigidbody* body = entry->rigidbody.Get(); body && body->body_ == entry.get()) body->body_ = nullptr;
  }
}

// --- Registration -------------------------------------------------------------------------------

Entry& PhysicsWorld::Impl::Add(std::unique_ptr<Entry> owned) {
  // The index must equal the position in both lists, since it is used to reach the pose from the
  // entry. Ids come from a rising counter, so a collider registered again counts as new to the
  // trigger bookkeeping.
  Entry& entry = *owned;
  entry.id = nextId++;
  entry.index = entries.size();
  entries.push_back(std::move(owned));
  poses.emplace_back();
  byId.emplace(entry.id, &entry);

  const glm::mat4 matrix = entry.object->transform().WorldMatrix();
  entry.scale = WorldScale(matrix);
  entry.shape = entry.spec.Scaled(entry.scale).Make();

  if (entry.role == Role::Dynamic || entry.role == Role::Kinematic) {
    MakeBody(entry);
    bodies.push_back(&entry);
  } else {
    // Everything that is not a body's own shape becomes a plain collision object: Bullet's solver
    // never moves it, it only follows its object's transform.
    entry.body = std::make_unique<btCollisionObject>();
    entry.body->setCollisionShape(entry.shape.get());
    entry.body->setUserPointer(&entry);
    int flags = entry.body->getCollisionFlags();
    if (entry.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (entry.role == Role::Static) {
      flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else {
      flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    entry.body->setCollisionFlags(flags);
    const bool isStatic = entry.role == Role::Static;
    // Sleeping static geometry is skipped by the per-step bounds refresh.
    entry.body->forceActivationState(isStatic ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    world.addCollisionObject(entry.body.get(), isStatic ? physics::kStaticGroup : physics::kMovingGroup,
                             isStatic ? physics::kMovingGroup : physics::kAllGroups);
  }
  // The object entered the world at the identity pose. This places it and refreshes its bounds,
  // which for sleeping static geometry no step would do.
  ReadPose(entry);
  // Bullet derives a kinematic body's velocity from the distance between its interpolation pose
  // and its current one. Without this line the first step would see a jump from the world origin
  // and fling whatever the body touches.
  if (btRigidBody* rigid = entry.rigid()) rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
  return entry;
}

void PhysicsWorld::Impl::MakeBody(Entry& entry) {
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.shape.get());
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&entry);
  // The entry must own the body before Configure runs, as Configure finds it through the entry.
  entry.body = std::move(body);
  Configure(entry);
  if (Rigidbody* owner = entry.rigidbody.Get()) {
    // Comes after Configure, which may zero the velocity. Remove saves the velocity on the
    // Rigidbody, so a body registered again carries on moving.
    entry.rigid()->setLinearVelocity(ToBt(owner->velocity_));
  }
}

// Applies the Rigidbody's settings, both for a new body and after a change. The body is taken out
// of the world and added again so that Bullet files it afresh under its new mass and flags and
// drops the pairs cached under the old ones.
void PhysicsWorld::Impl::Configure(Entry& entry) {
  btRigidBody* body = entry.rigid();
  const Rigidbody* owner = entry.rigidbody.Get();
  if (!body || !owner) return;
  if (body->isInWorld()) world.removeRigidBody(body);

  const bool kinematic = owner->isKinematic;
  // Bullet takes a mass of zero to mean immovable, so a dynamic body is kept just above it.
  const float mass = kinematic ? 0.0f : std::max(owner->mass, 1e-4f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic) entry.shape->calculateLocalInertia(mass, inertia);
  body->setMassProps(mass, inertia);
  body->updateInertiaTensor();
  int flags =
      body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body->setCollisionFlags(flags);
  if (kinematic || entry.appliedKinematic != kinematic) {
    // A held object let go starts at rest, as does one taken over by game code.
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
  }

  const std::uint32_t c = owner->constraints;
  body->setLinearFactor(
      btVector3((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1, (c & FreezePositionZ) ? 0 : 1));
  body->setAngularFactor(
      btVector3((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1, (c & FreezeRotationZ) ? 0 : 1));

  body->setFlags(owner->useGravity ? (body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY)
                                   : (body->getFlags() | BT_DISABLE_WORLD_GRAVITY));
  world.addRigidBody(body, physics::kMovingGroup, physics::kAllGroups);
  // Must follow both the mass, which Bullet uses to turn this acceleration into a force, and the
  // adding, which can itself set the world's gravity.
  body->setGravity(owner->useGravity ? ToBt(kGravity) : btVector3(0, 0, 0));
  body->forceActivationState(DISABLE_DEACTIVATION);

  entry.role = kinematic ? Role::Kinematic : Role::Dynamic;
  entry.appliedKinematic = kinematic;
  entry.appliedGravity = owner->useGravity;
  // The raw mass is stored, not the clamped one; otherwise a mass of 0 would look changed at every
  // step and the body would be rebuilt each time.
  entry.appliedMass = owner->mass;
  entry.appliedConstraints = c;
}

void PhysicsWorld::Impl::Remove(Entry& entry) {
  world.removeCollisionObject(entry.body.get());
  if (entry.collider) entry.collider->body_ = nullptr;
  if (entry.controller) entry.controller->ghost_ = nullptr;
  if (Rigidbody* owner = entry.rigidbody.Get(); owner && owner->body_ == &entry) {
    // Saved while the Bullet body still exists, for MakeBody to hand back on a later registration.
    owner->velocity_ = ToGlm(entry.rigid()->getLinearVelocity());
    owner->body_ = nullptr;
  }
  std::erase(bodies, &entry);
  byId.erase(entry.id);
  // Removal swaps the last entry into the gap: taking out index 1 of 4 moves entry 3 to slot 1 and
  // renumbers it. The entry is destroyed by the pop, so the caller's reference is dead afterwards.
  const std::size_t index = entry.index;
  std::swap(entries[index], entries.back());
  std::swap(poses[index], poses.back());
  entries[index]->index = index;
  entries.pop_back();
  poses.pop_back();
}

void PhysicsWorld::Register(Collider& collider) {
  if (collider.body_ || !collider.enabled() || collider.gameObject().IsDestroyed()) return;
  auto entry = std::make_unique<Entry>();
  entry->collider = &collider;
  entry->object = &collider.gameObject();
  entry->isTrigger = collider.isTrigger;
  entry->spec = SpecOf(collider);
  Rigidbody* owner = OwningBody(collider.gameObject());
  entry->rigidbody.Reset(owner);
  entry->bodyKey = owner;
  entry->mover = owner || collider.gameObject().GetComponent<CharacterController>();
  // Only the first solid collider on the Rigidbody's own object becomes its simulated shape. A
  // second one there, a collider on a child object or a trigger is a follower.
  if (!owner) {
    entry->role = Role::Static;
  } else if (!collider.isTrigger && &owner->gameObject() == &collider.gameObject() && !owner->body_) {
    entry->role = owner->isKinematic ? Role::Kinematic : Role::Dynamic;
  } else {
    entry->role = Role::Follower;
  }
  Entry& added = impl_->Add(std::move(entry));
  collider.body_ = &added;
  if (added.rigid() && owner) owner->body_ = &added;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (auto* entry = static_cast<Entry*>(collider.body_)) impl_->Remove(*entry);
}

void PhysicsWorld::Register(CharacterController& controller) {
  if (controller.ghost_ || controller.gameObject().IsDestroyed()) return;
  auto entry = std::make_unique<Entry>();
  entry->controller = &controller;
  entry->object = &controller.gameObject();
  entry->role = Role::Character;
  entry->mover = true;
  entry->spec.kind = ShapeSpec::Kind::Capsule;
  // The default radius 0.35 and height 1.8 give a half segment of 0.55. No scale is applied yet;
  // Add does that.
  entry->spec.radius = std::max(controller.radius, 0.01f);
  entry->spec.halfSegment = std::max(controller.height * 0.5f - entry->spec.radius, 0.0f);
  controller.ghost_ = &impl_->Add(std::move(entry));
}

void PhysicsWorld::Unregister(CharacterController& controller) {
  if (auto* entry = static_cast<Entry*>(controller.ghost_)) impl_->Remove(*entry);
}

void PhysicsWorld::Register(Rigidbody& body) {
  // Colliders that registered before the body (added later, or made active first) join it now.
  std::vector<Collider*> joining;
  std::vector<Transform*> pending{&body.transform()};
  while (!pending.empty()) {
    Transform* at = pending.back();
    pending.pop_back();
    // Picks registered colliders whose recorded body is no longer the nearest one above them.
    // Those below a deeper Rigidbody still belong to that one and are left alone.
    for (const auto& component : at->gameObject().components())
      if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->body_)
        if (static_cast<Entry*>(collider->body_)->rigidbody.Get() != OwningBody(collider->gameObject()))
          joining.push_back(collider);
    for (Transform* child : at->children()) pending.push_back(child);
  }
  // The body's own solid collider first, so it becomes the body's shape.
  std::stable_partition(joining.begin(), joining.end(),
                        [&](Collider* c) { return &c->gameObject() == &body.gameObject() && !c->isTrigger; });
  // The role is chosen only at registration, so joining the body means a new entry.
  for (Collider* collider : joining) {
    Unregister(*collider);
    Register(*collider);
  }
}

// --- Poses --------------------------------------------------------------------------------------

void PhysicsWorld::Impl::ReadPose(Entry& entry) {
  const Transform& transform = entry.object->transform();
  const glm::mat4 matrix = transform.WorldMatrix();
  const glm::vec3 scale = WorldScale(matrix);
  if (ScaleMoved(scale, entry.scale)) {
    entry.scale = scale;
    auto shape = entry.spec.Scaled(scale).Make();
    // The Bullet object is switched to the new shape before the old one is freed by the move
    // below, and Configure needs the new shape already in the entry.
    entry.body->setCollisionShape(shape.get());
    entry.shape = std::move(shape);
    if (entry.rigid()) Configure(entry);  // new inertia
  }
  const glm::vec3 origin{matrix * glm::vec4(entry.spec.center, 1.0f)};
  const btTransform pose(ToBt(glm::normalize(transform.rotation())), ToBt(origin));
  entry.body->setWorldTransform(pose);
  // A dynamic body moved by game code is teleported, so its interpolation pose moves too. A
  // kinematic one keeps its old interpolation pose, and the gap becomes the velocity with which it
  // pushes others.
  if (entry.role == Role::Dynamic) {
    entry.body->setInterpolationWorldTransform(pose);
    entry.body->activate(true);
  }
  world.updateSingleAabb(entry.body.get());
  poses[entry.index].Remember(transform);
}

void PhysicsWorld::Impl::WritePose(Entry& entry) {
  Transform& transform = entry.object->transform();
  const btTransform& pose = entry.body->getWorldTransform();
  const glm::quat rotation = ToGlm(pose.getRotation());
  // The Bullet pose sits at the collider's centre, not the object's origin. With centre (0, 1, 0),
  // scale 2 and no rotation, a body at height 5 puts its object at height 3.
  const glm::vec3 offset = rotation * (entry.spec.center * entry.scale);
  transform.SetRotation(rotation);
  transform.SetPosition(ToGlm(pose.getOrigin()) - offset);
  // Remembered after both writes, so the next SyncPoses does not take the simulation's own
  // movement for a change by game code.
  poses[entry.index].Remember(transform);
}

// --- Stepping -----------------------------------------------------------------------------------

void PhysicsWorld::Physics(double scaledDelta) {
  Impl& impl = *impl_;
  // Game code moves colliders at any time scale; rays see them from the next frame on.
  impl.SyncPoses();
  impl.accumulator += scaledDelta;
  int steps = 0;
  while (impl.accumulator + kStepEpsilon >= kFixedStep) {
    // With 10.5 steps due, 8 run, 2 are dropped and the remaining half step is carried into the
    // next frame.
    if (steps == kMaxStepsPerFrame) {
      // Too far behind: drop the backlog rather than spiral.
      impl.accumulator = std::fmod(impl.accumulator, kFixedStep);
      break;
    }
    impl.accumulator -= kFixedStep;
    impl.Step();
    ++steps;
  }
  // Runs after the loop because the behaviours called may register or remove colliders, which
  // changes the lists the steps walk through.
  impl.DeliverTriggerEntries();
}

void PhysicsWorld::Impl::SyncPoses() {
  // Mostly a walk over unchanged static geometry whose objects lie all over memory.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = poses.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) poses[i + kAhead].Prefetch();
    if (poses[i].Changed()) ReadPose(*entries[i]);
  }
}

void PhysicsWorld::Impl::SyncSettings() {
  // Settings are plain fields that game code writes directly, so changes are found by comparing
  // them with what was last applied.
  for (Entry* entry : bodies) {
    const Rigidbody* owner = entry->rigidbody.Get();
    if (!owner) continue;
    if (owner->isKinematic != entry->appliedKinematic || owner->useGravity != entry->appliedGravity ||
        owner->mass != entry->appliedMass || owner->constraints != entry->appliedConstraints)
      Configure(*entry);
  }
}

void PhysicsWorld::Impl::Step() {
  SyncSettings();
  // Zero substeps makes Bullet advance by exactly this length in one step, without a time
  // accumulator of its own beside ours.
  world.stepSimulation(static_cast<btScalar>(kFixedStep), 0);
  // Kinematic bodies are skipped, since their objects' transforms are the source of their pose.
  for (Entry* entry : bodies)
    if (entry->role == Role::Dynamic) WritePose(*entry);
  // Read after every step, so a touch that begins and ends within one frame's steps is still
  // noticed.
  CollectTriggerContacts();
}

}  // namespace engine
