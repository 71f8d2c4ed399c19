#pragma once
// The still meshes of an area (walls, floors, furniture: what never moves) merged per material
// into a few vertex lists, each vertex carrying its tint, glow and baked light, so an area draws
// in a few calls and looks as it did mesh by mesh. CPU side only; the GL pass uploads the result.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/light/LightBake.h"

namespace engine::light {

// Boxes and planes are split into squares of this side for the bake: fine enough for a lamp's
// pool and the dark of a corner to show.
inline constexpr float kBakeCell = 1.0f;

struct StaticMember {
  const MeshRenderer* mesh = nullptr;
  glm::mat4 world{1.0f};  // the object's world matrix (the mesh's size not applied)
};

struct BatchVertex {
  glm::vec3 position;  // in the world
  glm::vec3 normal;
  glm::vec2 uv;     // texture repeats (the material's tiling applied)
  glm::vec4 tint;   // the mesh's colour, and its glow in w
  glm::vec3 light;  // baked: sky, moon and still lamps
};

struct Batch {
  Surface surface = Surface::Plain;
  float roughness = 0.8f;
  std::vector<BatchVertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec3 low{0.0f}, high{0.0f};  // bounds, for culling
};

struct StaticArea {
  std::vector<Batch> batches;
  // Where each member (in the order given) lies: its batch and its run of indices there.
  struct Placement {
    std::size_t batch = 0;
    std::uint32_t firstIndex = 0, indexCount = 0;
  };
  std::vector<Placement> placements;
};

// The members' geometry in the world, one mesh each and in their order, for the bake.
BakeScene BakeSceneOf(const std::vector<StaticMember>& members, std::vector<BakeLamp> lamps, const BakeSky& sky);

// Merges the members per material; `light` is the bake of `BakeSceneOf(members, ...)`.
StaticArea MergeStatic(const std::vector<StaticMember>& members, const BakeScene& scene,
                       const std::vector<std::vector<glm::vec3>>& light);

}  // namespace engine::light
