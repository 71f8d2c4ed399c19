/*
 * Sorts a view's still meshes by the root object they belong to and gives each root a scene ready
 * for baking. Every such scene gets the same sky but only the lamps that share its root, so a lamp
 * lights no other area's bake.
 */
#include "platform/render/light/StillAreas.h"

#include <cctype>
#include <map>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace engine::light {

bool IsBakedStill(const MeshDraw& draw) { return draw.mesh->isStatic && draw.root && draw.mesh->color.a >= 0.999f; }

glm::vec3 TowardMoon(const SceneView& view) {
  glm::vec3 moon = glm::normalize(glm::vec3(-0.4f, 0.45f, 0.8f));
  for (const LightSource& light : view.lights)
    if (light.kind == Light::Kind::Directional) {
      // A light's direction runs away from it, hence the sign. The first directional light in the
      // view wins.
      moon = -light.direction;
      break;
    }
  // The height is raised before normalising, so the result ends slightly lower: (1, 0, 0) becomes
  // about (0.99, 0.148, 0).
  if (moon.y < 0.15f) moon = glm::normalize(glm::vec3(moon.x, 0.15f, moon.z));
  return moon;
}

BakeSky SkyOf(const SceneView& view, glm::vec3 ambientSky, glm::vec3 ambientGround) {
  BakeSky sky;
  sky.towardMoon = TowardMoon(view);
  sky.skyColor = ambientSky;
  sky.groundColor = ambientGround;
  return sky;
}

std::vector<BakeLamp> StillLampsOf(const SceneView& view, const GameObject& root) {
  std::vector<BakeLamp> lamps;
  for (const LightSource& source : view.lights)
    if (source.root == &root && !source.dynamic && source.kind != Light::Kind::Directional)
      lamps.push_back(
          {source.position, source.color, source.range, source.direction, source.cosOuter, source.cosInner});
  return lamps;
}

std::string LightCacheFileName(const std::string& areaName) {
  std::string file = "light-";
  // The cast matters for bytes outside ASCII: isalnum is undefined for the negative values a plain
  // char may hold.
  for (const char c : areaName) file += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
  return file + ".bin";
}

std::vector<StillArea> StillAreasOf(const SceneView& view, const BakeSky& sky) {
  std::map<const GameObject*, std::vector<StaticMember>> members;
  std::vector<const GameObject*> order;
  for (const MeshDraw& draw : view.meshes) {
    if (!IsBakedStill(draw)) continue;
    auto& list = members[draw.root];
    // An empty list means the root is new. The map sorts by pointer, which changes between runs,
    // so the order of first sight is kept here.
    if (list.empty()) order.push_back(draw.root);
    list.push_back({draw.mesh, draw.world});
  }
  std::vector<StillArea> areas;
  for (const GameObject* root : order) {
    StillArea area;
    area.root = root;
    area.members = std::move(members[root]);
    area.scene = BakeSceneOf(area.members, StillLampsOf(view, *root), sky);
    areas.push_back(std::move(area));
  }
  return areas;
}

}  // namespace engine::light
