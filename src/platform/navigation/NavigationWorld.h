#pragma once
// Agents walking the current navigation mesh with DetourCrowd, stepped in scaled time.

#include <memory>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavigationWorld : public FrameSystem {
 public:
  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;

  // Replaces the mesh (a new gameplay scene brings its own); agents re-attach to it.
  void SetNavMesh(std::shared_ptr<NavMesh> mesh);
  const NavMesh* navMesh() const { return mesh_.get(); }

  void Navigation(double scaledDelta) override;

  // Called by the agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);

  struct Impl;

 private:
  Engine& engine_;
  std::shared_ptr<NavMesh> mesh_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
