#include "platform/render/light/StaticBatch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShapeMesh.h"

namespace engine::light {

namespace {

using Shape = MeshRenderer::Shape;

constexpr float kRunCell = 4.0f;  // metres of floor plan whose members are kept together

// The mesh as the scene pass draws it, and the matrix it is drawn with: kit meshes and split boxes
// come in their own metres, the unit shapes are scaled by the size (and their texture projected
// over it, as the scene shader does).
ShapeMesh GeometryOf(const MeshRenderer& renderer, const glm::mat4& world, glm::mat4& transform) {
  if (renderer.model) {
    transform = world;
    return *renderer.model;
  }
  if (renderer.shape == Shape::Box || renderer.shape == Shape::Plane) {
    transform = world;
    const bool flat = renderer.shape == Shape::Plane;
    return MakeSubdividedBox(flat ? glm::vec3(renderer.size.x, 0, renderer.size.z) : renderer.size, kBakeCell);
  }
  transform = glm::scale(world, renderer.size);
  ShapeMesh mesh = MakeShapeMesh(renderer.shape);
  for (ShapeVertex& v : mesh.vertices) {
    const glm::vec3 a = glm::abs(v.normal);
    const bool up = a.y > std::max(a.x, a.z);
    const bool side = !up && a.x >= a.z;
    const glm::vec3 p = (v.position + 0.5f) * renderer.size;
    v.uv = glm::vec2(up || !side ? p.x : p.z, up ? p.z : p.y);
  }
  return mesh;
}

}  // namespace

BakeScene BakeSceneOf(const std::vector<StaticMember>& members, std::vector<BakeLamp> lamps, const BakeSky& sky) {
  BakeScene scene;
  scene.lamps = std::move(lamps);
  scene.sky = sky;
  scene.meshes.reserve(members.size());
  for (const StaticMember& member : members) {
    glm::mat4 transform;
    const ShapeMesh shape = GeometryOf(*member.mesh, member.world, transform);
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(transform)));
    BakeMesh mesh;
    mesh.castsShadow = member.mesh->emission <= 0;
    mesh.indices = shape.indices;
    for (const ShapeVertex& v : shape.vertices) {
      mesh.positions.push_back(glm::vec3(transform * glm::vec4(v.position, 1.0f)));
      const glm::vec3 n = normals * v.normal;
      mesh.normals.push_back(glm::length(n) > 1e-8f ? glm::normalize(n) : glm::vec3(0, 1, 0));
    }
    scene.meshes.push_back(std::move(mesh));
  }
  return scene;
}

StaticArea MergeStatic(const std::vector<StaticMember>& members, const BakeScene& scene,
                       const std::vector<std::vector<glm::vec3>>& light) {
  StaticArea area;
  // One batch per surface and roughness (to the hundredth): all a draw's uniforms still say.
  std::map<std::pair<int, int>, std::size_t> batchOf;
  area.placements.resize(members.size());
  // Neighbours in the world go next to each other in their batch, so what the camera sees of a
  // batch is a few long runs of indices.
  std::vector<std::size_t> order(members.size());
  for (std::size_t m = 0; m < order.size(); ++m) order[m] = m;
  const auto cell = [&](std::size_t m) {
    const glm::vec3 p = members[m].world[3];
    return std::pair<int, int>(static_cast<int>(std::floor(p.x / kRunCell)),
                               static_cast<int>(std::floor(p.z / kRunCell)));
  };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return cell(a) < cell(b); });
  for (const std::size_t m : order) {
    const MeshRenderer& renderer = *members[m].mesh;
    const Material& material = renderer.material;
    const std::pair<int, int> key{static_cast<int>(material.surface),
                                  static_cast<int>(std::lround(std::clamp(material.roughness, 0.0f, 1.0f) * 100))};
    auto found = batchOf.find(key);
    if (found == batchOf.end()) {
      found = batchOf.emplace(key, area.batches.size()).first;
      Batch batch;
      batch.surface = material.surface;
      batch.roughness = static_cast<float>(key.second) / 100.0f;
      batch.low = glm::vec3(std::numeric_limits<float>::max());
      batch.high = -batch.low;
      area.batches.push_back(std::move(batch));
    }
    Batch& batch = area.batches[found->second];
    // The uv of the unit shapes and the split boxes, as the mesh alone would have them.
    glm::mat4 transform;
    const ShapeMesh shape = GeometryOf(renderer, members[m].world, transform);
    const BakeMesh& world = scene.meshes[m];
    const float repeats = 1.0f / std::max(0.01f, material.tiling);
    const glm::vec4 tint(renderer.color.r, renderer.color.g, renderer.color.b, renderer.emission);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    for (std::size_t v = 0; v < world.positions.size(); ++v) {
      batch.vertices.push_back(
          {world.positions[v], world.normals[v], shape.vertices[v].uv * repeats, tint, light[m][v]});
      batch.low = glm::min(batch.low, world.positions[v]);
      batch.high = glm::max(batch.high, world.positions[v]);
    }
    StaticArea::Placement placement;
    placement.batch = found->second;
    placement.firstIndex = static_cast<std::uint32_t>(batch.indices.size());
    placement.indexCount = static_cast<std::uint32_t>(world.indices.size());
    for (const std::uint32_t i : world.indices) batch.indices.push_back(base + i);
    area.placements[m] = placement;
  }
  return area;
}

}  // namespace engine::light
