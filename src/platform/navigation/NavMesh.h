#pragma once
// A navigation mesh baked with Recast from a scene's static geometry, queried with Detour.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Triangles of the static geometry, in world space. Floors are walkable; walls and furniture
// carve the mesh.
struct NavMeshSource {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;  // three per triangle

  // An oriented box (a floor, a wall, a sofa) as twelve triangles.
  void AddBox(const glm::mat4& worldFromBox, const glm::vec3& size);
};

// A 0.15 cell erodes exactly the 0.3 agent radius (two cells), so a 1 m door stays open wherever it
// falls on the grid, and an 80 × 60 house-and-street area bakes in well under 0.1 s.
struct NavMeshSettings {
  float cellSize = 0.15f;
  float cellHeight = 0.1f;
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlopeDegrees = 45.0f;
};

class NavMesh {
 public:
  ~NavMesh();
  // A single-tile build that touches nothing outside its arguments, so it may run on any thread;
  // `progress` is called on that thread with 0..1 and always ends at 1. Null when nothing is
  // walkable or the source is malformed.
  static std::shared_ptr<NavMesh> Bake(const NavMeshSource& source, const NavMeshSettings& settings,
                                       const std::function<void(float)>& progress = {});

  // The baked tile as bytes, to keep between runs, and a mesh made from such bytes: null when they
  // are not a whole tile of this Detour version.
  std::vector<unsigned char> Data() const;
  static std::shared_ptr<NavMesh> FromData(const std::vector<unsigned char>& data, const NavMeshSettings& settings);

  // Queries share one Detour query object: call them from one thread (the main one).
  // Corner points of the shortest path, both ends included; empty when either end is off the mesh.
  // A goal that cannot be reached (on top of a crate) gives the path to the nearest reachable point.
  std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;
  // The nearest point on the mesh within `radius`, or false.
  bool SamplePosition(const glm::vec3& near, float radius, glm::vec3& onMesh) const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  NavMesh();
  // Takes `data` (dtAlloc'ed, freed here on failure too) as the mesh's one tile.
  static std::shared_ptr<NavMesh> Adopt(unsigned char* data, int size, const NavMeshSettings& settings);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
