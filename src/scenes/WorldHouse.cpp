// The house: a living room with the sofa and the main door, a bedroom with the closet behind its
// own door, and a back hall behind the double door where he walks at night.
//
// Floor plan (x to the right, z up): the front wall with the main door is z = -8, the double door
// to the back hall sits in the wall z = 8, the bedroom lies east of the wall x = 2.

#include "scenes/Furniture.h"
#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kFloor{0.28f, 0.19f, 0.12f, 1};
constexpr engine::Color kWall{0.30f, 0.28f, 0.27f, 1};
constexpr engine::Color kHallWall{0.22f, 0.22f, 0.24f, 1};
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
  Part leaf = Box(H(path + "/Leaf"), half, size, kDoorWood);
  leaf.solid = false;
  leaf.navStatic = false;
  layout.Add(leaf);
  // The knob, on the inside face, is what a player looks at to use the door.
  // A lever on its rose, standing off the leaf's face.
  const props::Look lever = props::DoorHandle();
  const float off = 0.04f + lever.size.z * 0.5f;
  const glm::vec3 knob = alongX ? glm::vec3(width * 0.85f, 1.0f, off) : glm::vec3(off, 1.0f, width * 0.85f);
  Part handle = Box(H(path + "/Knob"), knob, lever.size, lever.pieces.front().color, alongX ? 0.0f : 90.0f);
  handle.model = lever.pieces.front().mesh;
  handle.material = lever.pieces.front().material;
  handle.emission = lever.pieces.front().emission;
  handle.solid = false;
  handle.navStatic = false;
  layout.Add(handle);
}

// A leaf of the double door: open when the hinge has no rotation, swung into the living room.
void DoubleDoorLeaf(Layout& layout, const std::string& path, glm::vec3 hinge, glm::vec2 openDirection) {
  layout.Add(Node(H(path), hinge));
  const float yaw = glm::degrees(std::atan2(openDirection.x, openDirection.y));
  Part leaf = Box(H(path + "/Leaf"), glm::vec3(openDirection.x * 0.5f, 1.1f, openDirection.y * 0.5f),
                  {0.08f, 2.2f, 1.0f}, kDoorWood, yaw);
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

// Architraves with hinges round every doorway, on both faces of the wall.
void LayOutFrames(Layout& layout) {
  layout.Add(Node(H("Frames"), {0, 0, 0}));
  struct Opening {
    const char* name;
    glm::vec2 centre;
    float yaw, width, height;
  };
  for (const Opening& o :
       {Opening{"MainDoor", {-8.0f, -8}, 0, 1.2f, 2.2f}, Opening{"BackDoor", {-10, -1.0f}, -90, 1.0f, 1.9f},
        Opening{"BedroomDoor", {2, -1.0f}, -90, 1.2f, 2.2f}, Opening{"DoubleDoor", {0, 8}, 0, 2.0f, 2.2f}}) {
    const props::Look frame = props::DoorFrame(o.width, o.height);
    AddLook(layout, H(std::string("Frames/") + o.name), OnFloor(o.centre.x, 0, o.centre.y, frame), o.yaw, frame, false);
  }
}

// Against a wall whose inner face is at `face` along z, the look's back to it and its front to the room.
float Against(float face, const props::Look& look, float towards) { return face + towards * look.size.z * 0.5f; }

// What the living room's window looks out on: the porch's edge, a low fence and a hedge, the
// house across the road with a lit window, and the sky. Drawn only: nobody goes out this way.
void LayOutFrontGarden(Layout& layout) {
  layout.Add(Node(H("Garden"), {0, 0, 0}));
  layout.Add(Node(H("Garden/Houses"), {0, 0, 0}));
  layout.Add(Node(H("Garden/Fences"), {0, 0, 0}));
  layout.Add(Decor(H("Garden/Lawn"), {-4, -0.12f, -14}, {14, 0.2f, 11.8f}, {0.07f, 0.12f, 0.07f, 1}));
  layout.Add(Decor(H("Garden/Pavement"), {-4, -0.1f, -22}, {30, 0.2f, 4}, {0.3f, 0.3f, 0.31f, 1}));
  layout.Add(Decor(H("Garden/Road"), {-4, -0.15f, -28}, {40, 0.2f, 8}, {0.12f, 0.12f, 0.13f, 1}));
  const props::Look hedge = props::Hedge(6.0f);
  AddLook(layout, H("Garden/Hedge"), OnFloor(-5, 0, -19.6f, hedge), 0, hedge, false);
  layout.Add(Decor(H("Garden/Fences/Front"), {-4, 0.5f, -19.9f}, {14, 1.0f, 0.08f}, {0.22f, 0.24f, 0.22f, 1}));
  layout.Add(Decor(H("Garden/Houses/Opposite"), {-3, 2.5f, -37}, {9, 5, 6}, {0.26f, 0.27f, 0.3f, 1}));
  const props::Look front = props::HouseFront(9, 5, 6, {0.26f, 0.27f, 0.3f, 1}, 0b01010u, true, true);
  AddLook(layout, H("Garden/Houses/Opposite/Front"), Anchored({0, -2.5f, 3}, 0, front), 0, front, false);
}

void LayOutLivingRoom(Layout& layout) {
  layout.Add(Node(H("LivingRoom"), {0, 0, 0}));
  const props::Look sofa = props::Sofa();
  AddLook(layout, H("LivingRoom/Sofa"), OnFloor(-6, 0, 5.5f, sofa), 180, sofa);
  const props::Look chair = props::Armchair();
  AddLook(layout, H("LivingRoom/Armchair"), OnFloor(1.2f, 0, 5.6f, chair), -110, chair);
  const props::Look rug = props::Rug();
  AddLook(layout, H("LivingRoom/Rug"), OnFloor(-6, 0, 3.5f, rug), 0, rug, false);
  const props::Look table = props::CoffeeTable();
  AddLook(layout, H("LivingRoom/CoffeeTable"), OnFloor(-6, 0, 3, table), 0, table);
  const props::Look stand = props::TvStand();
  AddLook(layout, H("LivingRoom/TvStand"), OnFloor(-6, 0, Against(-7.9f, stand, 1), stand), 0, stand);
  const props::Look tv = props::Tv();
  AddLook(layout, H("LivingRoom/Tv"), OnFloor(-6.2f, 0.6f, -7.62f, tv), 0, tv, false);
  // The screen's light on the room: a light alone, with no bulb of its own to float before the screen.
  Part screenLight = Lamp(H("LivingRoom/TvGlow"), {-6.2f, 1.2f, -7.2f}, {0.35f, 0.5f, 0.9f, 1}, 0.6f, 5);
  screenLight.size = glm::vec3(0.0f);
  layout.Add(screenLight);
  // The key of level 1 lies on the bookcase's top, so the case stays low and its top bare in the middle.
  const props::Look books = props::Bookcase();
  Part& shelf =
      AddLook(layout, H("LivingRoom/Bookshelf"), OnFloor(-9.9f + books.size.z * 0.5f, 0, 3, books), 90, books, false);
  // Its collider is the case alone, not the plant and books on top, so a look at the key finds the key.
  constexpr float kCaseHeight = 1.05f;
  shelf.navStatic = true;
  shelf.colliderSize = {books.size.x, kCaseHeight, books.size.z};
  shelf.colliderCenter = {0, kCaseHeight * 0.5f - books.size.y * 0.5f, 0};
  const props::Look lamp = props::FloorLamp();
  AddLook(layout, H("LivingRoom/FloorLampStand"), OnFloor(-8.8f, 0, 6.8f, lamp), 0, lamp);
  Part bulb = Lamp(H("LivingRoom/FloorLamp"), {-8.8f, 1.52f, 6.8f}, kLamp, 1.2f, 7);
  bulb.size = glm::vec3(0.1f);
  layout.Add(bulb);
  // The glass, faintly blue, in the middle of the wall; through it the front garden in the moonlight.
  layout.Add(Decor(H("LivingRoom/Window"), {-4, 1.6f, -8.0f}, {1.6f, 1.1f, 0.01f}, {0.55f, 0.62f, 0.85f, 0.22f}));
  LayOutFrontGarden(layout);
  const props::Look window = props::WindowFrame(1.6f, 1.1f);
  AddLook(layout, H("LivingRoom/WindowFrame"), {-4, 1.625f, Against(-7.9f, window, 1)}, 0, window, false);
  const props::Look painting = props::Picture({0.35f, 0.45f, 0.6f, 1}, 1.0f, 0.7f);
  AddLook(layout, H("LivingRoom/Picture"), {-6, 1.8f, Against(7.9f, painting, -1)}, 180, painting, false);
  const props::Look portrait = props::Picture({0.6f, 0.45f, 0.3f, 1}, 0.5f, 0.65f);
  AddLook(layout, H("LivingRoom/Portrait"), {1.9f - portrait.size.z * 0.5f, 1.6f, 3.5f}, -90, portrait, false);
  const props::Look kitchen = props::KitchenCorner();
  AddLook(layout, H("LivingRoom/Kitchen"), OnFloor(0.0f, 0, Against(-7.9f, kitchen, 1), kitchen), 0, kitchen);
}

void LayOutBedroom(Layout& layout) {
  layout.Add(Node(H("Bedroom"), {0, 0, 0}));
  const props::Look bed = props::Bed();
  AddLook(layout, H("Bedroom/Bed"), OnFloor(7, 0, Against(7.9f, bed, -1), bed), 180, bed);
  const props::Look stand = props::Nightstand();
  AddLook(layout, H("Bedroom/Nightstand"), OnFloor(5.7f, 0, Against(7.9f, stand, -1), stand), 180, stand);
  const props::Look lamp = props::BedsideLamp();
  AddLook(layout, H("Bedroom/BedsideLampShade"), OnFloor(5.7f, 0.55f, 7.65f, lamp), 0, lamp, false);
  Part bulb = Lamp(H("Bedroom/BedsideLamp"), {5.7f, 0.85f, 7.65f}, kLamp, 0.7f, 5);
  bulb.size = glm::vec3(0.08f);
  layout.Add(bulb);
  const props::Look wardrobe = props::Wardrobe();
  AddLook(layout, H("Bedroom/Wardrobe"), OnFloor(8.8f, 0, Against(-7.9f, wardrobe, 1), wardrobe), 0, wardrobe);
  // The walk-in closet faces the bedroom door across the room, its door open.
  const props::Look closet = props::Closet();
  AddLook(layout, H("Bedroom/Closet"), OnFloor(9.9f - closet.size.z * 0.5f, 0, -2, closet), -90, closet);
  // A bulb inside it, so its clothes show through the open door at night.
  Part closetBulb = Lamp(H("Bedroom/ClosetLight"), {9.6f, 2.12f, -2}, kLamp, 0.6f, 3);
  closetBulb.size = glm::vec3(0.08f);
  layout.Add(closetBulb);
  layout.Add(Box(H("Bedroom/Desk"), {4, 0.375f, -7.4f}, {1.4f, 0.75f, 0.7f}, kWood));
  const props::Look painting = props::Picture({0.3f, 0.35f, 0.5f, 1}, 0.8f, 0.6f);
  AddLook(layout, H("Bedroom/Picture"), {7, 1.75f, Against(7.9f, painting, -1)}, 180, painting, false);
}

}  // namespace

void LayOutHouse(Layout& layout) {
  layout.Add(Node(kHouse, {0, 0, 0}));
  layout.Add(Box(H("Floor"), {0, -0.1f, 4}, {20.4f, 0.2f, 24.4f}, kFloor));
  layout.Add(Box(H("Porch"), {-8, -0.1f, -9.7f}, {3.0f, 0.2f, 3.0f}, {0.3f, 0.3f, 0.3f, 1}));

  layout.Add(Node(H("Walls"), {0, 0, 0}));
  // Front wall, with the main door's opening at x -8.6..-7.4.
  layout.Add(Wall(H("Walls/FrontWest"), {-10, -8}, {-8.7f, -8}, kWallHeight, kWall));
  // East of it, the living room's window: an opening at x -4.8..-3.2, y 1.05..2.15, whose sides
  // are the wall's own thickness.
  layout.Add(Wall(H("Walls/FrontEast"), {-7.3f, -8}, {-4.9f, -8}, kWallHeight, kWall));
  layout.Add(Wall(H("Walls/FrontUnderWindow"), {-4.7f, -8}, {-3.3f, -8}, 1.05f, kWall));
  layout.Add(Wall(H("Walls/FrontOverWindow"), {-4.7f, -8}, {-3.3f, -8}, kWallHeight - 2.15f, kWall, 2.15f));
  layout.Add(Wall(H("Walls/FrontFarEast"), {-3.1f, -8}, {10, -8}, kWallHeight, kWall));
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
  ceiling.solid = true;  // so the caught camera's look for walls finds it too
  layout.Add(ceiling);

  layout.Add(Node(H("Doors"), {0, 0, 0}));
  Door(layout, "Doors/MainDoor", {-8.6f, 0, -8}, true, 1.2f, 2.2f);
  Door(layout, "Doors/BackDoor", {-10, 0, -1.5f}, false, 1.0f, 1.9f);
  Door(layout, "Doors/BedroomDoor", {2, 0, -1.6f}, false, 1.2f, 2.2f);
  layout.Add(Node(H("Doors/DoubleDoor"), {0, 0, 8}));
  // Closed, the leaves meet at x = 0; the level that closes them turns them by -109.876 and 115.021.
  DoubleDoorLeaf(layout, "Doors/DoubleDoor/LeftDoor", {-1, 0, 0}, {-0.3420f, -0.9397f});
  DoubleDoorLeaf(layout, "Doors/DoubleDoor/RightDoor", {1, 0, 0}, {0.4226f, -0.9063f});

  LayOutFrames(layout);
  LayOutLivingRoom(layout);
  LayOutBedroom(layout);

  layout.Add(Node(H("BackHall"), {0, 0, 0}));
  const props::Look crate = props::Crate();
  AddLook(layout, H("BackHall/CrateWest"), OnFloor(-8.6f, 0, 14.8f, crate), 0, crate);
  AddLook(layout, H("BackHall/CrateEast"), OnFloor(8.6f, 0, 9.2f, crate), 15, crate);
  const props::Look bench = props::Workbench();
  AddLook(layout, H("BackHall/Workbench"), OnFloor(0, 0, 15.9f - bench.size.z * 0.5f, bench), 180, bench);
  layout.Add(Lamp(H("BackHall/Bulb"), {0, 2.8f, 12}, {0.9f, 0.35f, 0.25f, 1}, 0.5f, 9));
}

}  // namespace world
