/*
 * Walks registered agents over the navigation mesh with a Detour crowd and copies the results onto
 * their objects. An agent's crowdIndex_ is its slot in the crowd, or -1 while it has none. In a
 * Navigation call, BeforeStep feeds changed parameters and outside moves to the crowd, the crowd
 * steps, and AfterStep brings back position, velocity and arrival. The crowd points into the mesh,
 * so SetNavMesh drops it before swapping meshes and rebuilds it from the entries.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <DetourCrowd.h>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshImpl.h"

namespace engine {
namespace {

// The crowd is initialised for agents up to this radius, so ParamsOf clamps to it.
constexpr float kMaxAgentRadius = 1.0f;
// A destination this close to the last one requested keeps the current path.
constexpr float kRetargetDistance = 0.05f;
// Closer than this to the destination counts as there.
constexpr float kArrivalDistance = 0.05f;
// The object was moved by something else (a script, a tween) when it strays this far from where
// navigation left it; the agent follows it there.
constexpr float kExternalMoveDistance = 0.01f;
constexpr float kTurningSpeed = 0.05f;

glm::vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

float HorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// A stopped agent gets a top speed of 0 and keeps its target, so clearing isStopped lets it walk
// on. The two ranges scale with the radius: 0.5 gives 6 and 15.
dtCrowdAgentParams ParamsOf(NavMeshAgent& agent) {
  dtCrowdAgentParams p{};
  p.radius = std::clamp(agent.radius, 0.01f, kMaxAgentRadius);
  p.height = std::max(agent.height, 0.01f);
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  p.maxSpeed = agent.isStopped ? 0.0f : std::max(agent.speed, 0.0f);
  p.collisionQueryRange = p.radius * 12.0f;
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.userData = &agent;
  return p;
}

// Compares just the values read independently from the agent; the ranges follow the radius and the
// rest is constant. Another field taken from the agent must be added here, or changes to it at run
// time will not reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed;
}

// Along the corridor's corners, then straight to its end; straight to the target while a path is
// still being planned.
float RemainingDistance(const dtCrowdAgent& ag) {
  const glm::vec3 position = ToVec(ag.npos);
  if (ag.targetState != DT_CROWDAGENT_TARGET_VALID) return glm::distance(position, ToVec(ag.targetPos));
  float total = 0;
  glm::vec3 previous = position;
  for (int i = 0; i < ag.ncorners; ++i) {
    const glm::vec3 corner = ToVec(&ag.cornerVerts[static_cast<std::ptrdiff_t>(i) * 3]);
    total += glm::distance(previous, corner);
    previous = corner;
  }
  // The crowd keeps only the next few corners, so unless the last one is the end of the path, the
  // rest is estimated as a straight line. Legs of 3 and 4 with 5 left to the target give 12.
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    total += glm::distance(previous, ToVec(ag.corridor.getTarget()));
  return total;
}

// Yaw toward the walking direction, at most `maxStep` radians.
void TurnToward(Transform& transform, const glm::vec3& velocity, float maxStep) {
  const glm::vec3 forward = transform.forward();
  const float yaw = std::atan2(forward.x, forward.z);
  const float wanted = std::atan2(velocity.x, velocity.z);
  // Wraps the difference to at most half a turn, so the turn goes the short way: from 170 to -170
  // degrees the raw -340 becomes 20.
  float delta = std::remainder(wanted - yaw, 2.0f * glm::pi<float>());
  delta = std::clamp(delta, -maxStep, maxStep);
  transform.SetRotation(glm::angleAxis(yaw + delta, glm::vec3(0, 1, 0)));
}

}  // namespace

struct NavigationWorld::Impl {
  struct FreeCrowd {
    void operator()(dtCrowd* owned) const { dtFreeCrowd(owned); }
  };
  struct Entry {
    NavMeshAgent* agent;
    // BeforeStep compares the object's position with this to notice moves made by others.
    glm::vec3 written{0.0f};  // where navigation last put the object
    dtCrowdAgentParams applied{};
  };

  Engine& engine;
  // A reference to the world's own mesh_, so a swap in SetNavMesh is seen here without further
  // copying.
  std::shared_ptr<NavMesh>& mesh;
  std::unique_ptr<dtCrowd, FreeCrowd> crowd;
  std::vector<Entry> entries;

  // The pointer is good only until an entry is added or erased, since either can move the vector's
  // elements.
  Entry* Find(NavMeshAgent& agent) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.agent == &agent; });
    return it == entries.end() ? nullptr : &*it;
  }

  // The nearest point on the mesh, or `point` itself when the mesh is not near.
  glm::vec3 Snap(const glm::vec3& point) const {
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    return mesh->impl().Nearest(point, NavMesh::Impl::kSearchHalfExtents, ref, onMesh) ? onMesh : point;
  }

  void RebuildCrowd() {
    crowd.reset();
    // Cleared before anything can fail, so without a mesh or crowd no agent keeps an index into
    // the old one.
    for (Entry& e : entries) e.agent->crowdIndex_ = -1;
    if (!mesh) return;
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh->impl().mesh.get())) {
      crowd.reset();
      engine.log.Error("Navigation: could not create the crowd");
      return;
    }
    for (Entry& e : entries)
      if (!e.agent->gameObject().IsDestroyed()) AddToCrowd(e, e.agent->transform().position());
  }

  // Places the agent at `position` (snapped to the mesh) and, when it was walking, sends it on again.
  void AddToCrowd(Entry& e, const glm::vec3& position) {
    NavMeshAgent& agent = *e.agent;
    const glm::vec3 start = Snap(position);
    e.applied = ParamsOf(agent);
    agent.crowdIndex_ = crowd->addAgent(&start.x, &e.applied);
    agent.velocity_ = glm::vec3(0.0f);
    if (agent.crowdIndex_ < 0) {
      engine.log.Warning("Navigation: no room in the crowd for " + agent.gameObject().name);
      return;
    }
    // Records the snapped start as written; otherwise the next BeforeStep would take the snap for
    // an outside move.
    PlaceObject(e, start);
    // When the old destination is not on this mesh, the target is forgotten as well, so
    // SetDestination will try the same point again and not report it as already under way.
    if (agent.hasPath_ && !RequestMove(agent, agent.destination_)) {
      agent.hasPath_ = false;
      agent.hasTarget_ = false;
    }
  }

  void RemoveFromCrowd(NavMeshAgent& agent) {
    if (crowd && agent.crowdIndex_ >= 0) crowd->removeAgent(agent.crowdIndex_);
    agent.crowdIndex_ = -1;
  }

  // Needs a crowd with the agent in it. A false result leaves the agent's destination and path
  // fields as they were; on success destination_ is the point on the mesh, not the raw target.
  bool RequestMove(NavMeshAgent& agent, const glm::vec3& target) {
    dtPolyRef ref = 0;
    glm::vec3 onMesh;
    if (!mesh->impl().Nearest(target, NavMesh::Impl::kSearchHalfExtents, ref, onMesh)) return false;
    if (!crowd->requestMoveTarget(agent.crowdIndex_, ref, &onMesh.x)) return false;
    agent.destination_ = onMesh;
    agent.hasPath_ = true;
    // A straight-line figure that serves until AfterStep measures the path.
    agent.remaining_ = glm::distance(ToVec(crowd->getAgent(agent.crowdIndex_)->npos), onMesh);
    return true;
  }

  static void PlaceObject(Entry& e, const glm::vec3& position) {
    e.agent->transform().SetPosition(position);
    e.written = position;
  }

  // Clears the crowd's velocities along with the target, so the agent does not glide on.
  // hasTarget_ stays set, so a repeated request for the same place succeeds without starting a new
  // path.
  void Arrive(NavMeshAgent& agent) {
    crowd->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* ag = crowd->getEditableAgent(agent.crowdIndex_);
    for (float* v : {ag->vel, ag->nvel, ag->dvel}) v[0] = v[1] = v[2] = 0.0f;
    agent.velocity_ = glm::vec3(0.0f);
    agent.hasPath_ = false;
    agent.remaining_ = 0;
  }

  // Parameter changes (speed switches at run time) and moves made by others, before the step.
  void BeforeStep(Entry& e) {
    NavMeshAgent& agent = *e.agent;
    const dtCrowdAgentParams wanted = ParamsOf(agent);
    if (!SameParams(wanted, e.applied)) {
      e.applied = wanted;
      crowd->updateAgentParameters(agent.crowdIndex_, &e.applied);
    }
    // A top speed of 0 would only brake the agent at its acceleration limit; zeroing the
    // velocities halts it at once.
    if (agent.isStopped) {
      dtCrowdAgent* ag = crowd->getEditableAgent(agent.crowdIndex_);
      for (float* v : {ag->vel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    }
    const glm::vec3 position = agent.transform().position();
    // Only horizontal distance counts, so a change in height alone does not re-attach the agent.
    // Removing and adding it again puts it at the new position and renews any path.
    if (HorizontalDistance(position, e.written) > kExternalMoveDistance) {
      RemoveFromCrowd(agent);
      AddToCrowd(e, position);
    }
  }

  void AfterStep(Entry& e, float delta) {
    NavMeshAgent& agent = *e.agent;
    const dtCrowdAgent* ag = crowd->getAgent(agent.crowdIndex_);
    if (!ag->active) return;
    if (agent.hasPath_) {
      if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED || ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
        agent.hasPath_ = false;
        agent.hasTarget_ = false;
        agent.remaining_ = 0;
      } else {
        agent.remaining_ = RemainingDistance(*ag);
        // The floor of kArrivalDistance lets an agent with a stopping distance of 0 still arrive,
        // at 0.05.
        if (agent.remaining_ <= std::max(agent.stoppingDistance, kArrivalDistance)) Arrive(agent);
      }
    }
    agent.velocity_ = agent.hasPath_ ? ToVec(ag->vel) : glm::vec3(0.0f);
    PlaceObject(e, ToVec(ag->npos));
    // Below this speed the direction is mostly noise, so the object keeps its facing. At 120
    // degrees per second, a step of 1/60 second turns it by at most 2 degrees.
    if (glm::length(glm::vec2(agent.velocity_.x, agent.velocity_.z)) > kTurningSpeed)
      TurnToward(agent.transform(), agent.velocity_, glm::radians(agent.angularSpeedDegrees) * delta);
  }
};

NavigationWorld::NavigationWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>(Impl{engine, mesh_, {}, {}})) {
  engine_.SetNavigation(this);
  engine_.AddSystem(*this);
  // Agents that became active before navigation existed.
  for (NavMeshAgent* agent : engine_.FindObjectsOfType<NavMeshAgent>()) Register(*agent);
}

// The entries' agents can outlive this world, so their link to it is cut here. The engine's
// pointer is cleared only if no other navigation has taken its place.
NavigationWorld::~NavigationWorld() {
  impl_->crowd.reset();
  for (Impl::Entry& e : impl_->entries) {
    e.agent->crowdIndex_ = -1;
    e.agent->world_ = nullptr;
  }
  engine_.RemoveSystem(*this);
  if (engine_.navigation() == this) engine_.SetNavigation(nullptr);
}

void NavigationWorld::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
  impl_->crowd.reset();  // the crowd points into the old mesh
  mesh_ = std::move(mesh);
  impl_->RebuildCrowd();
}

// Repeated calls do nothing, and an agent held by another world leaves that one first, so it never
// has entries in two. Without a crowd it just waits in the list for RebuildCrowd.
void NavigationWorld::Register(NavMeshAgent& agent) {
  if (agent.world_ == this) return;
  if (agent.world_) agent.world_->Unregister(agent);
  agent.world_ = this;
  impl_->entries.push_back(Impl::Entry{&agent});
  if (impl_->crowd) impl_->AddToCrowd(impl_->entries.back(), agent.transform().position());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  if (agent.world_ != this) return;
  impl_->RemoveFromCrowd(agent);
  agent.world_ = nullptr;
  agent.velocity_ = glm::vec3(0.0f);
  std::erase_if(impl_->entries, [&](const Impl::Entry& e) { return e.agent == &agent; });
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
  if (!impl_->crowd || agent.crowdIndex_ < 0) return false;
  // Compares with the last accepted request, so small shifts add up: a target 0.03 away keeps the
  // path, and another 0.03 the same way triggers a new one.
  if (agent.hasTarget_ && glm::distance(target, agent.requestedTarget_) <= kRetargetDistance) return true;
  if (!impl_->RequestMove(agent, target)) return false;
  agent.requestedTarget_ = target;
  agent.hasTarget_ = true;
  return true;
}

void NavigationWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
  // The path is cleared before the agent is added back, since AddToCrowd would otherwise send it
  // on to its old destination.
  agent.hasPath_ = false;
  agent.hasTarget_ = false;
  agent.remaining_ = 0;
  Impl::Entry* e = impl_->Find(agent);
  if (!impl_->crowd || !e) {
    agent.transform().SetPosition(position);
    return;
  }
  impl_->RemoveFromCrowd(agent);
  impl_->AddToCrowd(*e, position);
}

void NavigationWorld::Navigation(double scaledDelta) {
  if (!impl_->crowd) return;
  const float delta = static_cast<float>(scaledDelta);
  // Agents of objects destroyed this frame stay put until their removal at the end of it.
  const auto walking = [](const Impl::Entry& e) {
    return e.agent->crowdIndex_ >= 0 && !e.agent->gameObject().IsDestroyed();
  };
  for (Impl::Entry& e : impl_->entries)
    if (walking(e)) impl_->BeforeStep(e);
  // With no time passing the crowd stands still, but parameter changes and outside moves are still
  // taken in.
  if (delta > 0.0f) impl_->crowd->update(delta, nullptr);
  // Tested afresh because BeforeStep can leave an agent without a slot when adding it back fails.
  for (Impl::Entry& e : impl_->entries)
    if (walking(e)) impl_->AfterStep(e, delta);
}

}  // namespace engine
