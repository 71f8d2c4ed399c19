#pragma once
// Agents walking the current navigation mesh with DetourCrowd, stepped in scaled time.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavigationWorld : public FrameSystem {
 public:
  static constexpr int kMaxAgents = 16;

  // Becomes the engine's navigation and takes in the agents already active. Destroy it before the engine.
  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Replaces the mesh (a new gameplay scene brings its own); agents re-attach to it where their
  // objects stand and keep walking to their destinations. Null clears it.
  void SetNavMesh(std::shared_ptr<NavMesh> mesh);
  const NavMesh* navMesh() const { return mesh_.get(); }

  void Navigation(double scaledDelta) override;

  // Called by the agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, const glm::vec3& target);
  void Warp(NavMeshAgent& agent, const glm::vec3& position);

  struct Impl;

 private:
  Engine& engine_;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
