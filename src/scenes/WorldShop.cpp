// The ice-cream shop: the counter, the freezer and the tables, under cold strip lights, with his
// cold room behind the back wall. The glass front door stays shut; the way out is the exit in front
// of it.

#include <string>

#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kTiles{0.75f, 0.72f, 0.78f, 1};
constexpr engine::Color kPink{0.85f, 0.45f, 0.6f, 1};
constexpr engine::Color kStrip{0.8f, 0.9f, 1.0f, 1};

constexpr engine::Color kGlass{0.65f, 0.85f, 0.95f, 1};
constexpr engine::Color kFrost{0.8f, 0.88f, 0.95f, 1};

std::string I(const std::string& rest) { return std::string(kShop) + "/" + rest; }

// A small cold room, x -6..-3 and z 6..9, shut by a door hung at its west jamb.
void LayOutColdRoom(Layout& layout) {
  layout.Add(Node(I("ColdRoom"), {0, 0, 0}));
  layout.Add(Box(I("ColdRoom/Floor"), {-4.5f, -0.1f, 7.6f}, {3.2f, 0.2f, 3.2f}, kFrost));
  layout.Add(Wall(I("ColdRoom/West"), {-6, 6}, {-6, 9}, 3.2f, kFrost));
  layout.Add(Wall(I("ColdRoom/East"), {-3, 6}, {-3, 9}, 3.2f, kFrost));
  layout.Add(Wall(I("ColdRoom/Back"), {-6, 9}, {-3, 9}, 3.2f, kFrost));
  layout.Add(Box(I("ColdRoom/Shelf"), {-3.4f, 0.9f, 7.6f}, {0.5f, 1.8f, 2.0f}, {0.55f, 0.6f, 0.65f, 1}));
  layout.Add(Lamp(I("ColdRoom/Light"), {-4.5f, 2.8f, 7.5f}, {0.6f, 0.75f, 1.0f, 1}, 0.5f, 5));
  Part& door = layout.Add(Node(I("ColdRoom/Door"), {-5.1f, 0, 6}));
  // The collider sits on the door itself, so the door can be put away as one object.
  door.colliderCenter = {0.6f, 1.1f, 0};
  door.colliderSize = {1.2f, 2.2f, 0.08f};
  Part leaf = Box(I("ColdRoom/Door/Leaf"), {0.6f, 1.1f, 0}, {1.2f, 2.2f, 0.08f}, {0.7f, 0.75f, 0.8f, 1});
  leaf.solid = false;
  leaf.navStatic = false;
  layout.Add(leaf);
}

}  // namespace

void LayOutShop(Layout& layout) {
  Part root = Node(kShop, {2 * kAreaSpacing, 0, 0});
  root.startsActive = false;
  layout.Add(root);
  layout.Add(Box(I("Floor"), {0, -0.1f, 0}, {14.4f, 0.2f, 12.4f}, kTiles));
  layout.Add(Node(I("Walls"), {0, 0, 0}));
  layout.Add(Wall(I("Walls/FrontWest"), {-7, -6}, {-1, -6}, 3.2f, kPink));
  layout.Add(Wall(I("Walls/FrontEast"), {1, -6}, {7, -6}, 3.2f, kPink));
  layout.Add(Wall(I("Walls/FrontLintel"), {-1, -6}, {1, -6}, 1.0f, kPink, 2.2f));
  // The back wall, with the cold room's door at x -5.1..-3.9.
  layout.Add(Wall(I("Walls/BackWest"), {-7, 6}, {-5.2f, 6}, 3.2f, kPink));
  layout.Add(Wall(I("Walls/BackEast"), {-3.8f, 6}, {7, 6}, 3.2f, kPink));
  layout.Add(Wall(I("Walls/BackLintel"), {-5.1f, 6}, {-3.9f, 6}, 1.0f, kPink, 2.2f));
  layout.Add(Wall(I("Walls/West"), {-7, -6}, {-7, 6}, 3.2f, kPink));
  layout.Add(Wall(I("Walls/East"), {7, -6}, {7, 6}, 3.2f, kPink));

  layout.Add(Box(I("Counter"), {2, 0.55f, 3.5f}, {6, 1.1f, 1.0f}, {0.9f, 0.9f, 0.92f, 1}));
  layout.Add(Box(I("Freezer"), {5.8f, 0.6f, -1}, {1.2f, 1.2f, 3.0f}, {0.6f, 0.8f, 0.9f, 1}));
  Part glass = Box(I("Freezer/Glass"), {0, 0.62f, 0}, {1.1f, 0.04f, 2.9f}, {0.7f, 0.9f, 1.0f, 1});
  glass.solid = false;
  glass.navStatic = false;
  glass.emission = 0.4f;
  layout.Add(glass);
  layout.Add(Node(I("Tables"), {0, 0, 0}));
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Tables/Table" + std::to_string(i);
    Part table = Box(I(name), {-4.5f, 0.375f, -3.0f + 3.0f * static_cast<float>(i)}, {1.0f, 0.75f, 1.0f},
                     {0.95f, 0.95f, 0.95f, 1});
    table.shape = engine::MeshRenderer::Shape::Cylinder;
    layout.Add(table);
  }
  Part frontDoor = Box(I("FrontDoor"), {0, 1.1f, -6}, {2.0f, 2.2f, 0.08f}, kGlass);
  frontDoor.emission = 0.2f;
  layout.Add(frontDoor);
  LayOutColdRoom(layout);
  layout.Add(Lamp(I("StripLightFront"), {0, 2.9f, -2}, kStrip, 1.0f, 9));
  layout.Add(Lamp(I("StripLightBack"), {0, 2.9f, 3}, kStrip, 0.8f, 9));
  Dress(layout, I("Floor"), engine::Surface::Tiles, 1.2f);
  Dress(layout, I("ColdRoom/Floor"), engine::Surface::Tiles, 1.2f);
  Dress(layout, I("Walls"), engine::Surface::Plaster, 2.0f);
}

}  // namespace world
