// The house: a living room with the sofa and the main door, a bedroom with the closet behind its
// own door, and a back hall behind the double door where he walks at night.
//
// Floor plan (x to the right, z up): the front wall with the main door is z = -8, the double door
// to the back hall sits in the wall z = 8, the bedroom lies east of the wall x = 2.

#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kFloor{0.28f, 0.19f, 0.12f, 1};
constexpr engine::Color kWall{0.30f, 0.28f, 0.27f, 1};
constexpr engine::Color kHallWall{0.22f, 0.22f, 0.24f, 1};
constexpr engine::Color kDoor{0.42f, 0.26f, 0.14f, 1};
constexpr engine::Color kBrass{0.80f, 0.65f, 0.25f, 1};
constexpr engine::Color kFabric{0.45f, 0.10f, 0.12f, 1};
constexpr engine::Color kWood{0.36f, 0.24f, 0.15f, 1};
constexpr engine::Color kLamp{1.00f, 0.78f, 0.45f, 1};
constexpr engine::Color kMoon{0.55f, 0.62f, 0.85f, 1};
constexpr float kWallHeight = 3.0f;

std::string H(const std::string& rest) { return std::string(kHouse) + "/" + rest; }

// A door leaf hanging from its hinge (the node's origin), `width` along the hinge's local +x or +z.
void Door(Layout& layout, const std::string& path, glm::vec3 hinge, bool alongX, float width, float height) {
  Part& door = layout.Add(Node(H(path), hinge));
  const glm::vec3 half = alongX ? glm::vec3(width * 0.5f, height * 0.5f, 0) : glm::vec3(0, height * 0.5f, width * 0.5f);
  const glm::vec3 size = alongX ? glm::vec3(width, height, 0.08f) : glm::vec3(0.08f, height, width);
  // The collider sits on the door itself, so a ray that hits the leaf reports the door.
  door.colliderCenter = half;
  door.colliderSize = size;
  Part leaf = Box(H(path + "/Leaf"), half, size, kDoor);
  leaf.solid = false;
  leaf.navStatic = false;
  layout.Add(leaf);
  // The knob, on the inside face, is what a player looks at to use the door.
  const glm::vec3 knob = alongX ? glm::vec3(width * 0.85f, 1.0f, 0.07f) : glm::vec3(0.07f, 1.0f, width * 0.85f);
  Part handle = Box(H(path + "/Knob"), knob, {0.08f, 0.08f, 0.08f}, kBrass);
  handle.solid = false;
  handle.navStatic = false;
  layout.Add(handle);
}

// A leaf of the double door: open when the hinge has no rotation, swung into the living room.
void DoubleDoorLeaf(Layout& layout, const std::string& path, glm::vec3 hinge, glm::vec2 openDirection) {
  layout.Add(Node(H(path), hinge));
  const float yaw = glm::degrees(std::atan2(openDirection.x, openDirection.y));
  Part leaf = Box(H(path + "/Leaf"), glm::vec3(openDirection.x * 0.5f, 1.1f, openDirection.y * 0.5f), {0.08f, 2.2f, 1.0f},
                  kDoor, yaw);
  leaf.navStatic = false;
  layout.Add(leaf);
}

Part Decor(std::string path, glm::vec3 position, glm::vec3 size, engine::Color color, float emission = 0) {
  Part part = Box(std::move(path), position, size, color);
  part.solid = false;
  part.navStatic = false;
  part.emission = emission;
  return part;
}

}  // namespace

void LayOutHouse(Layout& layout) {
  layout.Add(Node(kHouse, {0, 0, 0}));
  layout.Add(Box(H("Floor"), {0, -0.1f, 4}, {20.4f, 0.2f, 24.4f}, kFloor));
  layout.Add(Box(H("Porch"), {-8, -0.1f, -9.7f}, {3.0f, 0.2f, 3.0f}, {0.3f, 0.3f, 0.3f, 1}));

  layout.Add(Node(H("Walls"), {0, 0, 0}));
  // Front wall, with the main door's opening at x -8.6..-7.4.
  layout.Add(Wall(H("Walls/FrontWest"), {-10, -8}, {-8.7f, -8}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/FrontEast"), {-7.3f, -8}, {10, -8}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/FrontLintel"), {-8.6f, -8}, {-7.4f, -8}, 0.8f, kWall, 2.2f));
  layout.Add(Wall(H("Walls/Back"), {-10, 16}, {10, 16}, kWallHeight, kHallWall));
  // West wall, with the small back door's opening at z -1.5..-0.5.
  layout.Add(Wall(H("Walls/WestFront"), {-10, -8}, {-10, -1.6f}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/WestBack"), {-10, -0.4f}, {-10, 16}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/WestLintel"), {-10, -1.5f}, {-10, -0.5f}, 1.1f, kWall, 1.9f));
  layout.Add(Wall(H("Walls/East"), {10, -8}, {10, 16}, kWallHeight, kWall));
  // The hall wall, with the double door's opening at x -1..1.
  layout.Add(Wall(H("Walls/HallWest"), {-10, 8}, {-1.1f, 8}, kWallHeight, kHallWall));
  layout.Add(Wall(H("Walls/HallEast"), {1.1f, 8}, {10, 8}, kWallHeight, kHallWall));
  layout.Add(Wall(H("Walls/HallLintel"), {-1, 8}, {1, 8}, 0.8f, kHallWall, 2.2f));
  // The bedroom wall, with the bedroom door's opening at z -1.6..-0.4.
  layout.Add(Wall(H("Walls/BedroomFront"), {2, -8}, {2, -1.7f}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/BedroomBack"), {2, -0.3f}, {2, 8}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/BedroomLintel"), {2, -1.6f}, {2, -0.4f}, 0.8f, kWall, 2.2f));
  Part ceiling = Decor(H("Ceiling"), {0, 3.1f, 4}, {20.4f, 0.2f, 24.4f}, {0.18f, 0.17f, 0.17f, 1});
  layout.Add(ceiling);

  layout.Add(Node(H("Doors"), {0, 0, 0}));
  Door(layout, "Doors/MainDoor", {-8.6f, 0, -8}, true, 1.2f, 2.2f);
  Door(layout, "Doors/BackDoor", {-10, 0, -1.5f}, false, 1.0f, 1.9f);
  Door(layout, "Doors/BedroomDoor", {2, 0, -1.6f}, false, 1.2f, 2.2f);
  layout.Add(Node(H("Doors/DoubleDoor"), {0, 0, 8}));
  // Closed, the leaves meet at x = 0; the level that closes them turns them by -109.876 and 115.021.
  DoubleDoorLeaf(layout, "Doors/DoubleDoor/LeftDoor", {-1, 0, 0}, {-0.3420f, -0.9397f});
  DoubleDoorLeaf(layout, "Doors/DoubleDoor/RightDoor", {1, 0, 0}, {0.4226f, -0.9063f});

  layout.Add(Node(H("LivingRoom"), {0, 0, 0}));
  layout.Add(Box(H("LivingRoom/Sofa"), {-6, 0.4f, 5.5f}, {2.4f, 0.8f, 1.0f}, kFabric));
  layout.Add(Decor(H("LivingRoom/Sofa/Back"), {0, 0.45f, 0.4f}, {2.4f, 0.9f, 0.25f}, kFabric));
  layout.Add(Box(H("LivingRoom/CoffeeTable"), {-6, 0.225f, 3}, {1.2f, 0.45f, 0.6f}, kWood));
  layout.Add(Box(H("LivingRoom/TvStand"), {-6, 0.3f, -7.5f}, {2.0f, 0.6f, 0.5f}, kWood));
  layout.Add(Decor(H("LivingRoom/Tv"), {-6, 1.1f, -7.6f}, {1.6f, 0.9f, 0.08f}, {0.15f, 0.25f, 0.45f, 1}, 0.6f));
  layout.Add(Box(H("LivingRoom/Bookshelf"), {-9.7f, 1.0f, 3}, {0.4f, 2.0f, 1.6f}, kWood));
  layout.Add(Box(H("LivingRoom/FloorLampStand"), {-8.8f, 0.8f, 6.8f}, {0.2f, 1.6f, 0.2f}, {0.2f, 0.2f, 0.2f, 1}));
  layout.Add(Lamp(H("LivingRoom/FloorLamp"), {-8.8f, 1.75f, 6.8f}, kLamp, 1.2f, 7));
  layout.Add(Lamp(H("LivingRoom/TvGlow"), {-6, 1.2f, -7.2f}, {0.35f, 0.5f, 0.9f, 1}, 0.6f, 5));
  layout.Add(Decor(H("LivingRoom/Window"), {3.0f - 7.0f, 1.6f, -7.88f}, {1.6f, 1.1f, 0.04f}, kMoon, 0.4f));

  layout.Add(Node(H("Bedroom"), {0, 0, 0}));
  layout.Add(Box(H("Bedroom/Bed"), {7, 0.3f, 5}, {2.0f, 0.6f, 2.4f}, {0.25f, 0.3f, 0.45f, 1}));
  layout.Add(Box(H("Bedroom/Nightstand"), {5.6f, 0.3f, 6.6f}, {0.5f, 0.6f, 0.5f}, kWood));
  layout.Add(Lamp(H("Bedroom/BedsideLamp"), {5.6f, 0.8f, 6.6f}, kLamp, 0.7f, 5));
  layout.Add(Box(H("Bedroom/Closet"), {9.4f, 1.1f, -2}, {1.0f, 2.2f, 2.0f}, kWood));
  layout.Add(Decor(H("Bedroom/Closet/Seam"), {-0.51f, 0, 0}, {0.02f, 2.0f, 0.04f}, {0.1f, 0.07f, 0.05f, 1}));
  layout.Add(Box(H("Bedroom/Desk"), {4, 0.375f, -7.4f}, {1.4f, 0.75f, 0.7f}, kWood));

  layout.Add(Node(H("BackHall"), {0, 0, 0}));
  layout.Add(Box(H("BackHall/CrateWest"), {-8.6f, 0.5f, 14.8f}, {1.0f, 1.0f, 1.0f}, {0.35f, 0.3f, 0.2f, 1}));
  layout.Add(Box(H("BackHall/CrateEast"), {8.6f, 0.5f, 9.2f}, {1.0f, 1.0f, 1.0f}, {0.35f, 0.3f, 0.2f, 1}));
  layout.Add(Box(H("BackHall/Workbench"), {0, 0.45f, 15.4f}, {3.0f, 0.9f, 0.8f}, {0.3f, 0.3f, 0.32f, 1}));
  layout.Add(Lamp(H("BackHall/Bulb"), {0, 2.8f, 12}, {0.9f, 0.35f, 0.25f, 1}, 0.5f, 9));
  Dress(layout, H("Floor"), engine::Surface::WoodPlanks, 1.2f);
  Dress(layout, H("Walls"), engine::Surface::Wallpaper, 1.0f);
  Dress(layout, H("Walls/HallWest"), engine::Surface::WallpaperStripes, 1.0f);
  Dress(layout, H("Walls/HallEast"), engine::Surface::WallpaperStripes, 1.0f);
  Dress(layout, H("Walls/Back"), engine::Surface::WallpaperStripes, 1.0f);
  Dress(layout, H("Ceiling"), engine::Surface::CeilingPlaster, 2.0f);
}

}  // namespace world
