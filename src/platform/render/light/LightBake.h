#pragma once
// Static light worked out once per vertex from the world's geometry: each still lamp's direct
// light and the moon's, both with a shadow ray, and the sky's light from a few hemisphere rays
// (which is what darkens corners and the floor under furniture). The result replaces the
// ambient and still lamps a frame would otherwise light the vertex with. Touches nothing but its
// arguments, so it may run on any thread; it uses several itself.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::light {

struct BakeMesh {
  std::vector<glm::vec3> positions;  // in the world
  std::vector<glm::vec3> normals;    // unit, in the world
  std::vector<std::uint32_t> indices;
  bool castsShadow = true;  // glowing things (bulbs, windows) let light through
};

struct BakeLamp {
  glm::vec3 position{0.0f};
  glm::vec3 color{1.0f};  // times its intensity
  float range = 10;
  glm::vec3 direction{0, 0, 1};  // spot lights: where the cone points
  float cosOuter = -1;           // -1: shines every way
  float cosInner = -1;
};

struct BakeSky {
  glm::vec3 towardMoon{-0.4f, 0.45f, 0.8f};  // unit
  glm::vec3 moonColor{0.08f, 0.09f, 0.13f};
  glm::vec3 skyColor{0.34f, 0.36f, 0.48f};    // ambient from above
  glm::vec3 groundColor{0.2f, 0.18f, 0.16f};  // and from below
  float occlusionReach = 1.6f;                // metres a sky ray must travel free to count as open
  int skyRays = 24;
};

struct BakeScene {
  std::vector<BakeMesh> meshes;
  std::vector<BakeLamp> lamps;
  BakeSky sky;
};

// The light arriving at every vertex, mesh by mesh, in the order of `scene.meshes`. `threads` 0
// uses the machine's cores.
std::vector<std::vector<glm::vec3>> BakeLighting(const BakeScene& scene, int threads = 0);

// What the bake's output depends on, for a cache: geometry, shadow casting, lamps and sky.
std::uint64_t BakeKey(const BakeScene& scene);

}  // namespace engine::light
