#pragma once
// The three areas of the gameplay scene (the house, the street, the ice-cream shop) as plain data,
// so the layout can be made and the navmesh baked off the main thread, and the objects created
// from it afterwards.

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/Props.h"

namespace world {

// The painted wood of the house's doors, inside and out.
inline constexpr engine::Color kDoorWood{0.42f, 0.26f, 0.14f, 1};

inline constexpr const char* kHouse = "PlayerEnv";
inline constexpr const char* kStreet = "OutsideEnv";
inline constexpr const char* kShop = "IceCreamEnv";
// The places several levels' content reaches for.
inline const std::string kMainDoor = "PlayerEnv/Doors/MainDoor";
inline const std::string kVan = "OutsideEnv/VanSpot/Van";
inline const std::string kTruck = "OutsideEnv/Park/IceCreamTruck";
// Only one area is active at a time; far apart, they never see or touch each other.
inline constexpr float kAreaSpacing = 100.0f;

// One object of an area. Its parent is the part whose path is this path without the last name
// (the area root for top-level parts). Position and yaw are relative to that parent.
struct Part {
  std::string path;  // "PlayerEnv/LivingRoom/Sofa"
  glm::vec3 position{0.0f};
  float yawDegrees = 0;
  glm::vec3 size{0.0f};  // zero: an empty node (a group, or a door's hinge)
  engine::MeshRenderer::Shape shape = engine::MeshRenderer::Shape::Box;
  engine::Color color = engine::colors::white;
  float emission = 0;
  engine::Material material;
  std::shared_ptr<const engine::ShapeMesh> model;  // a kit-made prop; `size` is then its bounds
  bool solid = true;                               // carries a box collider of its size
  bool navStatic = true;  // part of the geometry the navmesh is baked from (doors move, so are not)
  // A collider on an empty node, offset from its origin (doors: the hinge is the origin).
  glm::vec3 colliderCenter{0.0f};
  glm::vec3 colliderSize{0.0f};
  float lightIntensity = 0;  // a point light when above 0
  float lightRange = 0;
  engine::Color lightColor = engine::colors::white;
  bool startsActive = true;
};

struct Layout {
  std::vector<Part> parts;

  Part& Add(Part part);
  const Part* Find(const std::string& path) const;
  // World matrix of a part, through its parents.
  glm::mat4 WorldFrom(const std::string& path) const;
};

// Each area adds its parts under its root.
void LayOutHouse(Layout& layout);
void LayOutStreet(Layout& layout);
void LayOutShop(Layout& layout);

Layout LayOutWorld();
engine::NavMeshSource NavSourceOf(const Layout& layout);
engine::NavMeshSettings NavSettings();

// Creates the objects; the areas are roots, active as given.
void Build(engine::Engine& e, const Layout& layout);

// Helpers for the area builders.
Part Box(std::string path, glm::vec3 position, glm::vec3 size, engine::Color color, float yawDegrees = 0);
Part Node(std::string path, glm::vec3 position, float yawDegrees = 0);
// A wall along x or z from `from` to `to` (x,z of the floor plan), `height` tall.
Part Wall(std::string path, glm::vec2 from, glm::vec2 to, float height, engine::Color color, float baseY = 0);
Part Lamp(std::string path, glm::vec3 position, engine::Color color, float intensity, float range);
// A kit-made prop whose bounds' centre stands at `centre` (relative to its parent): the part draws the
// look's first piece and, when solid, carries a box collider of the bounds, which the navmesh keeps
// clear of; the other pieces are children "<path>/Piece<i>", drawn only. Returns the prop's own part
// (good until the next Add).
Part& AddLook(Layout& layout, const std::string& path, glm::vec3 centre, float yawDegrees, const props::Look& look,
              bool solid = true);
// Where a look's centre goes for its recipe's origin to stand at `origin`, turned by `yawDegrees`.
glm::vec3 Anchored(glm::vec3 origin, float yawDegrees, const props::Look& look);
// Where a look's centre goes for it to stand on the floor at `floorY` with its bounds centred on x, z.
inline glm::vec3 OnFloor(float x, float floorY, float z, const props::Look& look) {
  return {x, floorY + look.size.y * 0.5f, z};
}

}  // namespace world
