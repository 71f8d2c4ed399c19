/*
 * Gathers the world as a flat list of parts named by slash-separated paths, then turns that one
 * list into both game objects and the boxes the navigation mesh is made from. The house, street
 * and shop add their parts first, and surfaces are then given by name to those still plain.
 * Positions and yaws are relative to the parent path, so a parent has to stand before its
 * children: Add checks this and Build relies on it. Build and WorldFrom must place parts alike, or
 * paths would not fit the world that is drawn.
 */
#include "scenes/World.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Colliders.h"

namespace world {

namespace {

// "Park/Tree/Crown" gives "Park/Tree"; a path without a slash gives an empty string, which the
// callers take to mean a root part.
std::string ParentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Doors swing or vanish, with their leaves, knobs and hinges (their frames stay); everything else
// of an area stays where it is laid out, so its light is baked and it is drawn merged with its
// neighbours.
bool StaysPut(const std::string& path) {
  // Checks the names from the root inwards, and the first telling one decides for all beneath it:
  // "Hall/Frames/FrontDoor" stays, "Hall/FrontDoor/Knob" does not. On the last name find gives
  // npos, substr then takes the whole path, and the loop ends there.
  for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
    const std::string name = NameOf(path.substr(0, end));
    if (name == "Frames") return true;
    if (name == "Doors" || (name.size() >= 4 && name.ends_with("Door"))) return false;
    if (end == std::string::npos) return true;
  }
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

// Turns first, then moves. The size is left out on purpose of placing: children are set off in
// plain units, not scaled by their parent's box.
glm::mat4 LocalFrom(const Part& part) {
  return glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(Yaw(part.yawDegrees));
}

}  // namespace

// Throws std::logic_error when the parent is not in the list yet. Use the returned reference
// before the next Add, which may move the parts.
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

// Climbs to the root by recursion and multiplies the parents' transforms in front. With a parent
// at (10, 0, 0) turned 90 degrees, a child at (0, 0, 2) lands at (12, 0, 0). An unknown path gives
// the identity, not an error.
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

// A part to hang others from: with solid and navStatic off it adds nothing to bump into and
// nothing to the navigation mesh.
Part Node(std::string path, glm::vec3 position, float yawDegrees) {
  Part part;
  part.path = std::move(path);
  part.position = position;
  part.yawDegrees = yawDegrees;
  part.solid = false;
  part.navStatic = false;
  return part;
}

// Meant for walls along x or z; the y of from and to is the world's z. The thickness added to the
// length carries each end 0.1 further, which closes corners. From (0, 0) to (4, 0) with height 3
// and base 0 gives a box of 4.2 by 3 by 0.2 centred at (2, 1.5, 0).
Part Wall(std::string path, glm::vec2 from, glm::vec2 to, float height, engine::Color color, float baseY) {
  constexpr float kThickness = 0.2f;
  const glm::vec2 middle = (from + to) * 0.5f;
  const glm::vec2 extent = glm::abs(to - from);
  const glm::vec3 size = extent.x > extent.y ? glm::vec3(extent.x + kThickness, height, kThickness)
                                             : glm::vec3(kThickness, height, extent.y + kThickness);
  return Box(std::move(path), {middle.x, baseY + height * 0.5f, middle.y}, size, color);
}

// The sphere glows through its emission whatever the intensity, but Build adds a real light only
// when the intensity is above 0.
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

// The look's centre is turned with the prop before it is added, so origin stays the point the prop
// turns about. A centre of (1, 0, 0) at 90 degrees moves the origin by (0, 0, -1).
glm::vec3 Anchored(glm::vec3 origin, float yawDegrees, const props::Look& look) {
  return origin + Yaw(yawDegrees) * look.centre;
}

// The first piece takes the path itself and the others become its children at no offset, so moving
// or turning the first carries the whole prop. A look without pieces makes the final at() throw.
Part& AddLook(Layout& layout, const std::string& path, glm::vec3 centre, float yawDegrees, const props::Look& look,
              bool solid) {
  const std::size_t first = layout.parts.size();
  for (std::size_t i = 0; i < look.pieces.size(); ++i) {
    const props::Piece& piece = look.pieces[i];
    Part part = Box(i == 0 ? path : path + "/Piece" + std::to_string(i), i == 0 ? centre : glm::vec3(0.0f), look.size,
                    piece.color, i == 0 ? yawDegrees : 0.0f);
    part.model = piece.mesh;
    part.material = piece.material;
    part.emission = piece.emission;
    // Every piece has the size of the whole look, so one collider and one navigation box are
    // enough for all of them.
    part.solid = solid && i == 0;
    part.navStatic = solid && i == 0;
    layout.Add(std::move(part));
  }
  return layout.parts.at(first);
}

namespace {

using engine::Surface;

// The surface of each part an area left plain, by what the part is; the first name that matches
// wins, so the particular comes before the general. Lamps and glows stay plain.
void GiveSurfaces(Layout& layout) {
  struct ByName {
    const char* name;
    engine::Material material;
  };
  // A name may match anywhere in the path, so order matters: "PlayerEnv/Walls/Bedroom" has to
  // stand before "PlayerEnv/Walls" and "Bed". An entry with an empty material is there to end the
  // search, or a lamp in the house would fall through to the dark wood of "PlayerEnv/".
  static const ByName kSurfaces[] = {
      {"Light", {}},
      {"Lamp/", {}},
      {"Bulb", {}},
      {"Glow", {}},
      {"Sign", {}},
      {"Hatch", {}},
      {"Cone", {}},
      {"Window", {Surface::Glass, 1, 0.1f}},
      {"Glass", {Surface::Glass, 1, 0.1f}},
      {"Seam", {}},
      {"Ceiling", {Surface::CeilingPlaster, 2, 0.95f}},
      {"ColdRoom/Floor", {Surface::Tiles, 0.6f, 0.4f}},
      {"ColdRoom/Racks", {}},
      {"ColdRoom/Cooler", {}},
      {"ColdRoom/Dial", {}},
      {"ColdRoom", {Surface::Metal, 1, 0.5f}},
      {"IceCreamEnv/Floor", {Surface::Tiles, 0.6f, 0.35f}},
      {"IceCreamEnv/Walls", {Surface::WallpaperStripes, 1.5f, 0.8f}},
      {"Park/Grass", {Surface::Grass, 2, 0.95f}},
      {"Garden/Lawn", {Surface::Grass, 2, 0.95f}},
      {"Park/Path", {Surface::Pavement, 1, 0.9f}},
      {"PlayerEnv/Floor", {Surface::WoodPlanks, 1.5f, 0.6f}},
      {"Porch", {Surface::WoodPlanks, 1.5f, 0.7f}},
      {"PlayerEnv/Walls/Hall", {Surface::Plaster, 2, 0.9f}},
      {"PlayerEnv/Walls/Back", {Surface::Plaster, 2, 0.9f}},
      {"PlayerEnv/Walls/Bedroom", {Surface::WallpaperStripes, 1.5f, 0.85f}},
      {"PlayerEnv/Walls", {Surface::Wallpaper, 1.5f, 0.85f}},
      {"Sofa", {Surface::Fabric, 0.5f, 0.95f}},
      {"Bed", {Surface::Fabric, 0.5f, 0.95f}},
      {"Knob", {Surface::Metal, 0.5f, 0.3f}},
      {"Leaf", {Surface::DarkWood, 1, 0.6f}},
      {"Door", {Surface::DarkWood, 1, 0.6f}},
      {"Freezer", {Surface::Metal, 1, 0.4f}},
      {"Counter", {Surface::Tiles, 0.5f, 0.4f}},
      {"Van", {Surface::Metal, 2, 0.45f}},
      {"IceCreamTruck", {Surface::Metal, 2, 0.45f}},
      {"Lamps/", {Surface::Metal, 1, 0.5f}},
      {"LanternPost", {Surface::Metal, 1, 0.5f}},
      {"Workbench", {Surface::Metal, 1, 0.6f}},
      {"Crown", {Surface::Leaves, 1.5f, 0.95f}},
      {"Park/Tree", {Surface::Bark, 1, 0.95f}},
      {"Road", {Surface::Asphalt, 8, 0.9f}},
      {"Pavement", {Surface::Pavement, 1, 0.9f}},
      {"Fences", {Surface::WoodFence, 1.5f, 0.9f}},
      {"End", {Surface::Brick, 1.5f, 0.9f}},
      {"Houses/IceCreamShop", {Surface::Brick, 1.5f, 0.9f}},
      {"Houses/", {Surface::Siding, 1.5f, 0.85f}},
      {"PlayerEnv/", {Surface::DarkWood, 1, 0.6f}},
      {"IceCreamEnv/", {Surface::DarkWood, 1, 0.6f}},
  };
  for (Part& part : layout.parts) {
    // A surface chosen by the area itself is kept, and parts with no box or with a model of their
    // own are passed over.
    if (part.material.surface != Surface::Plain || part.size == glm::vec3(0.0f) || part.model) continue;
    for (const ByName& by : kSurfaces)
      if (part.path.find(by.name) != std::string::npos) {
        part.material = by.material;
        break;
      }
  }
}

}  // namespace

// GiveSurfaces goes last because it only reaches the parts already in the list.
Layout LayOutWorld() {
  Layout layout;
  LayOutHouse(layout);
  LayOutStreet(layout);
  LayOutShop(layout);
  GiveSurfaces(layout);
  return layout;
}

engine::NavMeshSettings NavSettings() {
  engine::NavMeshSettings settings;
  // A little wider than the player's capsule, so paths keep it clear of walls at corners.
  settings.agentRadius = 0.4f;
  // No higher than the player climbs (a kerb, never a table), so no path leads over furniture.
  settings.agentMaxClimb = 0.25f;
  // Fine enough for a wall 0.2 thick to span two cells and the agent's radius four.
  settings.cellSize = 0.1f;
  return settings;
}

// Goes by navStatic and size alone, so a part that starts inactive still shapes the paths. Spheres
// and models count as their boxes.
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
    // at() throws if the parent has not been made yet, which the order kept by Add rules out.
    engine::GameObject* parent = parentPath.empty() ? nullptr : made.at(parentPath);
    engine::GameObject& object = e.CreateObject(NameOf(part.path), parent);
    made[part.path] = &object;
    object.transform().localPosition = part.position;
    object.transform().localRotation = Yaw(part.yawDegrees);
    // A zero size means nothing to draw, and then solid has no effect either.
    if (part.size != glm::vec3(0.0f)) {
      object.AddComponent<engine::MeshRenderer>([&part](engine::MeshRenderer& mesh) {
        mesh.shape = part.shape;
        mesh.size = part.size;
        mesh.color = part.color;
        mesh.emission = part.emission;
        mesh.material = part.material;
        mesh.model = part.model;
        mesh.isStatic = StaysPut(part.path);
      });
      if (part.solid) object.AddComponent<engine::BoxCollider>([&part](engine::BoxCollider& c) { c.size = part.size; });
    }
    // This collider is separate from solid: it suits a part that has no box of its own or needs
    // one of another size or offset, and a solid part with both gets two.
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
    // Comes after the part's own components are added; its children are made later, under an
    // object already inactive.
    if (!part.startsActive) object.SetActive(false);
  }
}

}  // namespace world
