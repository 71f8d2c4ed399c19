// The ice-cream shop: the counter, the freezer and the tables, under cold strip lights, with his
// cold room behind the back wall. The glass front door stays shut; the way out is the exit in front
// of it.

#include <string>

#include "scenes/Furniture.h"
#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kTiles{0.75f, 0.72f, 0.78f, 1};
constexpr engine::Color kPink{0.85f, 0.45f, 0.6f, 1};
constexpr engine::Color kStrip{0.8f, 0.9f, 1.0f, 1};

constexpr engine::Color kGlass{0.65f, 0.85f, 0.95f, 1};
constexpr engine::Color kFrost{0.8f, 0.88f, 0.95f, 1};

std::string I(const std::string& rest) { return std::string(kShop) + "/" + rest; }

// A small cold room, x -6..-3 and z 6..9, shut by a door hung at its west jamb: racks of tubs and
// cartons down both sides, the cooling unit over the back wall, a frosty dial by the door. The
// middle stays clear from where the player wakes (x -4.5, z 8) to the door.
void LayOutColdRoom(Layout& layout) {
  layout.Add(Node(I("ColdRoom"), {0, 0, 0}));
  layout.Add(Box(I("ColdRoom/Floor"), {-4.5f, -0.1f, 7.6f}, {3.2f, 0.2f, 3.2f}, kFrost));
  layout.Add(Wall(I("ColdRoom/West"), {-6, 6}, {-6, 9}, 3.2f, kFrost));
  layout.Add(Wall(I("ColdRoom/East"), {-3, 6}, {-3, 9}, 3.2f, kFrost));
  layout.Add(Wall(I("ColdRoom/Back"), {-6, 9}, {-3, 9}, 3.2f, kFrost));
  layout.Add(Node(I("ColdRoom/Racks"), {0, 0, 0}));
  const props::Look eastRack = props::ColdRoomRack(2.4f, 5);
  AddLook(layout, I("ColdRoom/Racks/East"), OnFloor(-3.1f - eastRack.size.z * 0.5f, 0, 7.55f, eastRack), -90, eastRack);
  const props::Look westRack = props::ColdRoomRack(1.5f, 5);
  AddLook(layout, I("ColdRoom/Racks/West"), OnFloor(-5.9f + westRack.size.z * 0.5f, 0, 8.05f, westRack), 90, westRack);
  const props::Look cooler = props::CoolingUnit();
  AddLook(layout, I("ColdRoom/Cooler"), {-4.5f, 2.65f, 8.9f - cooler.size.z * 0.5f}, 180, cooler, false);
  const props::Look dial = props::Thermometer();
  AddLook(layout, I("ColdRoom/Dial"), {-3.5f, 1.6f, 6.1f + dial.size.z * 0.5f}, 0, dial, false);
  layout.Add(Lamp(I("ColdRoom/Light"), {-4.5f, 2.8f, 7.5f}, {0.6f, 0.75f, 1.0f, 1}, 0.5f, 5));
  Part& door = layout.Add(Node(I("ColdRoom/Door"), {-5.1f, 0, 6}));
  // The collider sits on the door itself, so the door can be put away as one object.
  door.colliderCenter = {0.6f, 1.1f, 0};
  door.colliderSize = {1.2f, 2.2f, 0.08f};
  Part leaf = Box(I("ColdRoom/Door/Leaf"), {0.6f, 1.1f, 0}, {1.2f, 2.2f, 0.08f}, {0.7f, 0.75f, 0.8f, 1});
  leaf.solid = false;
  leaf.navStatic = false;
  layout.Add(leaf);
  // The heavy latch on both faces of the insulated door.
  const props::Look latch = props::ColdRoomDoorLatch();
  for (const float side : {1.0f, -1.0f})
    AddLook(layout, I(side > 0 ? "ColdRoom/Door/Latch" : "ColdRoom/Door/LatchOutside"),
            {1.02f, 1.05f, side * (0.04f + latch.size.z * 0.5f)}, side > 0 ? 0 : 180, latch, false);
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

  // The counter faces the door; the diary of level 7 lies on its bare stretch at x 3.
  const props::Look counter = props::Counter();
  AddLook(layout, I("Counter"), OnFloor(2, 0, 3.5f, counter), 180, counter);
  const props::Look freezer = props::FreezerChest();
  AddLook(layout, I("Freezer"), OnFloor(5.8f, 0, -1, freezer), 0, freezer);
  const props::Look menu = props::MenuBoard();
  AddLook(layout, I("MenuBoard"), {2.5f, 2.2f, 5.9f - menu.size.z * 0.5f}, 180, menu, false);
  const props::Look neon = props::NeonSign();
  AddLook(layout, I("NeonSign"), {-1.8f, 2.0f, 5.9f - neon.size.z * 0.5f}, 180, neon, false);
  layout.Add(Lamp(I("NeonGlow"), {-1.8f, 2.0f, 5.5f}, {1.0f, 0.5f, 0.8f, 1}, 0.5f, 4));
  layout.Add(Node(I("Tables"), {0, 0, 0}));
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Tables/Table" + std::to_string(i);
    const props::Look table = props::CafeTable();
    AddLook(layout, I(name), OnFloor(-4.5f, 0, -3.0f + 3.0f * static_cast<float>(i), table), 0, table);
  }
  Part frontDoor = Box(I("FrontDoor"), {0, 1.1f, -6}, {2.0f, 2.2f, 0.08f}, kGlass);
  frontDoor.emission = 0.2f;
  layout.Add(frontDoor);
  LayOutColdRoom(layout);
  // One ceiling over the shop and its cold room: no night sky indoors. Solid, so views looking for
  // a clear line (the hint's, the caught camera's) stop at it; the navmesh ignores it.
  Part ceiling = Box(I("Ceiling"), {0, 3.3f, 1.5f}, {14.4f, 0.2f, 15.4f}, {0.82f, 0.8f, 0.84f, 1});
  ceiling.navStatic = false;
  layout.Add(ceiling);
  layout.Add(Lamp(I("StripLightFront"), {0, 2.9f, -2}, kStrip, 1.0f, 9));
  layout.Add(Lamp(I("StripLightBack"), {0, 2.9f, 3}, kStrip, 0.8f, 9));
}

}  // namespace world
