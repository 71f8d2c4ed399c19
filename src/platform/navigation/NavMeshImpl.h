#pragma once
// Detour objects behind a NavMesh, shared with the navigation world (the crowd walks this mesh).

#include <memory>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/glm.hpp>

#include "platform/navigation/NavMesh.h"

namespace engine {

struct NavMesh::Impl {
  struct FreeMesh {
    void operator()(dtNavMesh* owned) const { dtFreeNavMesh(owned); }
  };
  struct FreeQuery {
    void operator()(dtNavMeshQuery* owned) const { dtFreeNavMeshQuery(owned); }
  };

  std::unique_ptr<dtNavMesh, FreeMesh> mesh;
  std::unique_ptr<dtNavMeshQuery, FreeQuery> query;  // main-thread queries only
  dtQueryFilter filter;
  NavMeshSettings settings;

  // Half size of the box searched for the polygon under a point: wide enough for an object's origin
  // a little off the floor, narrow enough not to jump through a wall.
  static constexpr float kSearchHalfExtents[3] = {1.0f, 2.5f, 1.0f};

  // The polygon nearest to `point` within `halfExtents`, and the point on it; false when none.
  bool Nearest(const glm::vec3& point, const float* halfExtents, dtPolyRef& ref, glm::vec3& onMesh) const;
};

}  // namespace engine
