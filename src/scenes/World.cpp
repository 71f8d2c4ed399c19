#include "scenes/World.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Colliders.h"

namespace world {

namespace {

std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

glm::mat4 LocalFrom(const Part& part) {
  return glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(Yaw(part.yawDegrees));
}

}  // namespace

Part& Layout::Add(Part part) {
  if (!ParentOf(part.path).empty() && !Find(ParentOf(part.path)))
    throw std::logic_error("world part " + part.path + " comes before its parent");
  parts.push_back(std::move(part));
  return parts.back();
}

const Part* Layout::Find(const std::string& path) const {
  for (const Part& part : parts)
    if (part.path == path) return &part;
  return nullptr;
}

glm::mat4 Layout::WorldFrom(const std::string& path) const {
  const Part* part = Find(path);
  if (!part) return glm::mat4(1.0f);
  const std::string parent = ParentOf(path);
  return (parent.empty() ? glm::mat4(1.0f) : WorldFrom(parent)) * LocalFrom(*part);
}

Part Box(std::string path, glm::vec3 position, glm::vec3 size, engine::Color color, float yawDegrees) {
  Part part;
  part.path = std::move(path);
  part.position = position;
  part.size = size;
  part.color = color;
  part.yawDegrees = yawDegrees;
  return part;
}

Part Node(std::string path, glm::vec3 position, float yawDegrees) {
  Part part;
  part.path = std::move(path);
  part.position = position;
  part.yawDegrees = yawDegrees;
  part.solid = false;
  part.navStatic = false;
  return part;
}

Part Wall(std::string path, glm::vec2 from, glm::vec2 to, float height, engine::Color color, float baseY) {
  constexpr float kThickness = 0.2f;
  const glm::vec2 middle = (from + to) * 0.5f;
  const glm::vec2 extent = glm::abs(to - from);
  const glm::vec3 size = extent.x > extent.y ? glm::vec3(extent.x + kThickness, height, kThickness)
                                             : glm::vec3(kThickness, height, extent.y + kThickness);
  return Box(std::move(path), {middle.x, baseY + height * 0.5f, middle.y}, size, color);
}

Part Lamp(std::string path, glm::vec3 position, engine::Color color, float intensity, float range) {
  Part part = Box(std::move(path), position, {0.25f, 0.25f, 0.25f}, color);
  part.shape = engine::MeshRenderer::Shape::Sphere;
  part.emission = 1;
  part.solid = false;
  part.navStatic = false;
  part.lightIntensity = intensity;
  part.lightRange = range;
  part.lightColor = color;
  return part;
}

Layout LayOutWorld() {
  Layout layout;
  LayOutHouse(layout);
  LayOutStreet(layout);
  LayOutShop(layout);
  return layout;
}

engine::NavMeshSettings NavSettings() {
  engine::NavMeshSettings settings;
  // A little wider than the player's capsule, so paths keep it clear of walls at corners.
  settings.agentRadius = 0.4f;
  settings.cellSize = 0.1f;
  return settings;
}

engine::NavMeshSource NavSourceOf(const Layout& layout) {
  engine::NavMeshSource source;
  for (const Part& part : layout.parts) {
    if (!part.navStatic || part.size == glm::vec3(0.0f)) continue;
    source.AddBox(layout.WorldFrom(part.path), part.size);
  }
  return source;
}

void Build(engine::Engine& e, const Layout& layout) {
  std::map<std::string, engine::GameObject*> made;
  for (const Part& part : layout.parts) {
    const std::string parentPath = ParentOf(part.path);
    engine::GameObject* parent = parentPath.empty() ? nullptr : made.at(parentPath);
    engine::GameObject& object = e.CreateObject(NameOf(part.path), parent);
    made[part.path] = &object;
    object.transform().localPosition = part.position;
    object.transform().localRotation = Yaw(part.yawDegrees);
    if (part.size != glm::vec3(0.0f)) {
      object.AddComponent<engine::MeshRenderer>([&part](engine::MeshRenderer& mesh) {
        mesh.shape = part.shape;
        mesh.size = part.size;
        mesh.color = part.color;
        mesh.emission = part.emission;
        mesh.material = part.material;
        mesh.model = part.model;
      });
      if (part.solid) object.AddComponent<engine::BoxCollider>([&part](engine::BoxCollider& c) { c.size = part.size; });
    }
    if (part.colliderSize != glm::vec3(0.0f))
      object.AddComponent<engine::BoxCollider>([&part](engine::BoxCollider& c) {
        c.size = part.colliderSize;
        c.center = part.colliderCenter;
      });
    if (part.lightIntensity > 0)
      object.AddComponent<engine::Light>([&part](engine::Light& light) {
        light.kind = engine::Light::Kind::Point;
        light.color = part.lightColor;
        light.intensity = part.lightIntensity;
        light.range = part.lightRange;
      });
    if (!part.startsActive) object.SetActive(false);
  }
}

void Dress(Layout& layout, const std::string& path, engine::Surface surface, float tiling) {
  for (Part& part : layout.parts)
    if (part.path == path || part.path.starts_with(path + "/")) part.material = {surface, tiling, part.material.roughness};
}

}  // namespace world
