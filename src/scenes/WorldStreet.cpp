// The street at night: the road, the pavements, the player's house front, the neighbours' houses,
// a parking spot with the van, street lamps, the ice-cream shop's front at the far end, and the
// park across the road from the shop, where his ice-cream truck stands.
//
// Street plan (x along the road, z up): the road is z -4..4, the pavements run to z = ±8, the
// houses stand beyond them; fences close every gap between the houses, so nobody leaves the street
// but through a door. The park lies south of the road, x 9..29, z -8..-22.

#include <array>
#include <string>

#include "scenes/Furniture.h"
#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kRoad{0.12f, 0.12f, 0.13f, 1};
constexpr engine::Color kPavement{0.35f, 0.35f, 0.36f, 1};
constexpr engine::Color kLampLight{1.0f, 0.85f, 0.55f, 1};
constexpr engine::Color kFence{0.22f, 0.24f, 0.22f, 1};
constexpr float kFenceHeight = 1.1f;

std::string S(const std::string& rest) { return std::string(kStreet) + "/" + rest; }

// The facade's windows, porch and roof, a child of the house's box (7 × 5 × 6, centred 2.5 up).
void Front(Layout& layout, const std::string& house, glm::vec3 size, engine::Color color, bool north, unsigned lit,
           bool drawDoor) {
  const props::Look front = props::HouseFront(size.x, size.y, size.z, color, lit, true, drawDoor);
  const float yaw = north ? 180.0f : 0.0f;
  const glm::vec3 facade{0, -size.y * 0.5f, north ? -size.z * 0.5f : size.z * 0.5f};
  AddLook(layout, S("Houses/" + house + "/Front"), Anchored(facade, yaw, front), yaw, front, false);
}

void House(Layout& layout, const std::string& name, float x, float z, engine::Color color, unsigned lit) {
  layout.Add(Box(S("Houses/" + name), {x, 2.5f, z}, {7, 5, 6}, color));
  Front(layout, name, {7, 5, 6}, color, z > 0, lit, true);
}

// Drawn only: beyond the street's ends, where nobody can walk. `yaw` turns the house whose front
// faces +z (0: the south side of a road along x; 180: the north side; ±90: a road along z).
void FarHouse(Layout& layout, const std::string& name, glm::vec2 at, float yaw, engine::Color color, unsigned lit) {
  Part house = Box(S("Houses/" + name), {at.x, 2.5f, at.y}, {7, 5, 6}, color, yaw);
  house.solid = false;
  house.navStatic = false;
  layout.Add(house);
  Front(layout, name, {7, 5, 6}, color, false, lit, true);
}

Part Ground(const std::string& path, glm::vec3 centre, glm::vec3 size, engine::Color color, float yaw = 0) {
  Part part = Box(S(path), centre, size, color, yaw);
  part.solid = false;
  part.navStatic = false;
  return part;
}

void StreetLamp(Layout& layout, const std::string& name, float x, float z);

// What a player sees past each end of the street (`side` -1: west, +1: east): the road and its
// pavements going on between more houses to a crossing road, and a house across it closing the
// view, its windows lit; the crossing road runs on both ways into the fog. An invisible kerb at
// x = ±30 keeps everyone on the street.
void StreetEnd(Layout& layout, float side) {
  const std::string end = side < 0 ? "West" : "East";
  Part kerb = Node(S(end + "End"), {side * 30.0f, 0, 0});
  kerb.solid = true;
  kerb.navStatic = true;
  kerb.colliderCenter = {0, 1.5f, 0};
  kerb.colliderSize = {0.2f, 3, 16.2f};
  layout.Add(kerb);
  constexpr float kJunction = 62.0f;  // the crossing road's middle, 8 m wide
  const float far = (30.0f + kJunction - 4.0f) * 0.5f, length = kJunction - 4.0f - 30.0f;
  const std::string ends = "Ends/" + end;
  layout.Add(Ground(ends + "Road", {side * far, -0.1f, 0}, {length, 0.2f, 8}, kRoad));
  for (const float z : {6.0f, -6.0f})
    layout.Add(Ground(ends + (z > 0 ? "PavementNorth" : "PavementSouth"), {side * far, -0.05f, z}, {length, 0.3f, 4},
                      kPavement));
  // The crossing road, along z: its lane line follows it.
  layout.Add(Ground(ends + "CrossRoad", {side * kJunction, -0.1f, 0}, {90, 0.2f, 8}, kRoad, 90));
  layout.Add(Ground(ends + "CrossPavement", {side * (kJunction + 6), -0.05f, 0}, {90, 0.3f, 4}, kPavement, 90));
  for (const float z : {-26.0f, 26.0f})
    layout.Add(Ground(ends + (z > 0 ? "CornerNorth" : "CornerSouth") + "Pavement", {side * (kJunction - 6), -0.05f, z},
                      {4, 0.3f, 44}, kPavement));
  // Two houses a side along the road, then the houses of the crossing road facing down the street.
  const float yawAcross = side < 0 ? 90.0f : -90.0f;
  const std::array<engine::Color, 4> walls{
      {{0.3f, 0.29f, 0.26f, 1}, {0.24f, 0.27f, 0.3f, 1}, {0.31f, 0.26f, 0.24f, 1}, {0.26f, 0.29f, 0.25f, 1}}};
  const unsigned lit = side < 0 ? 0b01010u : 0b10100u;
  FarHouse(layout, end + "North1", {side * 36.0f, 11}, 180, walls[0], lit);
  FarHouse(layout, end + "North2", {side * 49.0f, 11}, 180, walls[1], 0);
  FarHouse(layout, end + "South1", {side * 38.0f, -11}, 0, walls[2], 0b00001u);
  FarHouse(layout, end + "South2", {side * 51.0f, -11}, 0, walls[3], lit >> 1);
  for (const float z : {0.0f, 11.5f, -11.5f})
    FarHouse(layout, end + "Across" + std::to_string(static_cast<int>(z + 20)), {side * (kJunction + 11), z}, yawAcross,
             walls[static_cast<std::size_t>(z + 20) % 4], z == 0 ? 0b01101u : 0b00010u);
  // Fences between the houses, as on the street.
  for (const float x : {31.0f, 44.0f, 54.0f}) {
    Part north = Wall(S("Fences/" + end + "North" + std::to_string(static_cast<int>(x))), {side * x, 8.1f},
                      {side * (x + 2.5f), 8.1f}, kFenceHeight, kFence);
    Part south = Wall(S("Fences/" + end + "South" + std::to_string(static_cast<int>(x))), {side * (x + 2), -8.1f},
                      {side * (x + 4.5f), -8.1f}, kFenceHeight, kFence);
    for (Part* fence : {&north, &south}) {
      fence->solid = false;
      fence->navStatic = false;
      layout.Add(*fence);
    }
  }
  StreetLamp(layout, end + "Corner", side * (kJunction - 6.5f), 4.8f);
}

// A door on a house front: solid, so a player's look finds it.
void FrontDoor(Layout& layout, const std::string& house, float faceOffset, engine::Color color) {
  Part door = Box(S("Houses/" + house + "/FrontDoor"), {0, -1.4f, faceOffset}, {1.2f, 2.2f, 0.06f}, color);
  door.navStatic = false;
  layout.Add(door);
}

void Fence(Layout& layout, const std::string& name, glm::vec2 from, glm::vec2 to) {
  layout.Add(Wall(S("Fences/" + name), from, to, kFenceHeight, kFence));
}

void Tree(Layout& layout, const std::string& name, float x, float z) {
  Part trunk = Box(S("Park/" + name), {x, 1.5f, z}, {0.4f, 3.0f, 0.4f}, {0.3f, 0.2f, 0.12f, 1});
  trunk.shape = engine::MeshRenderer::Shape::Cylinder;
  layout.Add(trunk);
  const props::Look crown = props::TreeCrown();
  AddLook(layout, S("Park/" + name + "/Crown"), {0, 0.3f + crown.size.y * 0.5f, 0}, 0, crown, false);
}

void LayOutPark(Layout& layout) {
  layout.Add(Node(S("Park"), {0, 0, 0}));
  layout.Add(Box(S("Park/Grass"), {19, -0.05f, -15.05f}, {20.2f, 0.3f, 14.1f}, {0.1f, 0.2f, 0.1f, 1}));
  Part path = Box(S("Park/Path"), {19, 0.105f, -12}, {2.0f, 0.01f, 8.0f}, {0.3f, 0.28f, 0.24f, 1});
  path.solid = false;
  path.navStatic = false;
  layout.Add(path);
  Tree(layout, "TreeNorthEast", 26.5f, -10.5f);
  Tree(layout, "TreeSouthEast", 27, -20.5f);
  Tree(layout, "TreeSouthWest", 11, -20.5f);
  Tree(layout, "TreeWest", 10.5f, -15);
  const props::Look bench = props::ParkBench();
  AddLook(layout, S("Park/Bench"), OnFloor(12.5f, 0, -11.2f, bench), 0, bench);
  AddLook(layout, S("Park/BenchEast"), OnFloor(26, 0, -15, bench), -90, bench);
  layout.Add(Box(S("Park/LanternPost"), {16, 1.3f, -13}, {0.12f, 2.4f, 0.12f}, {0.15f, 0.15f, 0.16f, 1}));
  layout.Add(Lamp(S("Park/LanternPost/Light"), {0, 1.35f, 0}, kLampLight, 0.8f, 9));
  // His ice-cream truck, parked on the grass with its hatch to the road.
  const props::Look truck = props::IceCreamTruck();
  AddLook(layout, S("Park/IceCreamTruck"), OnFloor(21, 0.1f, -18, truck), 0, truck);
}

// Fences in the gaps between the houses, and round the park.
void LayOutFences(Layout& layout) {
  layout.Add(Node(S("Fences"), {0, 0, 0}));
  const float north = 8.1f, south = -8.1f;
  Fence(layout, "NorthWest", {-30, north}, {-22.5f, north});
  Fence(layout, "NorthOurHouse", {-13.5f, north}, {-9.5f, north});
  Fence(layout, "NorthMiddle", {-2.5f, north}, {2.5f, north});
  Fence(layout, "NorthShop", {9.5f, north}, {15, north});
  Fence(layout, "NorthEast", {25, north}, {30, north});
  Fence(layout, "SouthWest", {-30, south}, {-15.5f, south});
  Fence(layout, "SouthMiddle", {-8.5f, south}, {-1.5f, south});
  Fence(layout, "SouthPark", {5.5f, south}, {9, south});
  Fence(layout, "ParkWest", {9, -8}, {9, -22});
  Fence(layout, "ParkSouth", {9, -22}, {29, -22});
  Fence(layout, "ParkEast", {29, -22}, {29, -8});
  Fence(layout, "ParkNorthEast", {29, south}, {30, south});
}

void StreetLamp(Layout& layout, const std::string& name, float x, float z) {
  constexpr float kPavementTop = 0.1f, kLanternHeight = 3.95f;
  const props::Look post = props::StreetLight();
  const glm::vec3 centre = OnFloor(x, kPavementTop, z, post);
  AddLook(layout, S("Lamps/" + name), centre, 0, post);
  layout.Add(
      Lamp(S("Lamps/" + name + "/Light"), {0, kPavementTop + kLanternHeight - centre.y, 0}, kLampLight, 1.5f, 10));
}

// Parked cars, bins and hedges: what a street at night has, kept off the ways people walk.
void LayOutStreetThings(Layout& layout) {
  layout.Add(Node(S("Parked"), {0, 0, 0}));
  const props::Look red = props::Car({0.5f, 0.1f, 0.1f, 1});
  AddLook(layout, S("Parked/CarRed"), OnFloor(-9.5f, 0, 2.9f, red), 0, red);
  const props::Look blue = props::Car({0.18f, 0.28f, 0.45f, 1});
  AddLook(layout, S("Parked/CarBlue"), OnFloor(-25, 0, -2.9f, blue), 180, blue);
  const props::Look bin = props::Bin();
  AddLook(layout, S("Parked/BinOurs"), OnFloor(-14.3f, 0.1f, 7.55f, bin), 180, bin);
  AddLook(layout, S("Parked/BinNeighbour"), OnFloor(-2.0f, 0.1f, -7.55f, bin), 0, bin);
  // Hedges in the gardens between the houses, over the fences.
  const props::Look hedge = props::Hedge(4.0f);
  AddLook(layout, S("Parked/HedgeNorth"), OnFloor(0, 0.1f, 9.0f, hedge), 0, hedge, false);
  AddLook(layout, S("Parked/HedgeOurs"), OnFloor(-11.5f, 0.1f, 9.0f, props::Hedge(3.6f)), 0, props::Hedge(3.6f), false);
  AddLook(layout, S("Parked/HedgeSouth"), OnFloor(-5, 0.1f, -9.0f, props::Hedge(6.0f)), 0, props::Hedge(6.0f), false);
}

}  // namespace

void LayOutStreet(Layout& layout) {
  Part root = Node(kStreet, {kAreaSpacing, 0, 0});
  root.startsActive = false;
  layout.Add(root);
  layout.Add(Box(S("Road"), {0, -0.1f, 0}, {60, 0.2f, 8}, kRoad));
  layout.Add(Box(S("PavementNorth"), {0, -0.05f, 6}, {60, 0.3f, 4}, kPavement));
  layout.Add(Box(S("PavementSouth"), {0, -0.05f, -6}, {60, 0.3f, 4}, kPavement));

  layout.Add(Node(S("Houses"), {0, 0, 0}));
  // The player's house front, with the door the player comes out of.
  layout.Add(Box(S("Houses/OurHouse"), {-18, 2.5f, 11}, {9, 5, 6}, {0.32f, 0.3f, 0.28f, 1}));
  FrontDoor(layout, "OurHouse", -3.03f, kDoorWood);
  Front(layout, "OurHouse", {9, 5, 6}, {0.32f, 0.3f, 0.28f, 1}, true, 0b00100u, false);
  House(layout, "Neighbour1", -6, 11, {0.25f, 0.28f, 0.33f, 1}, 0b01001u);
  House(layout, "Neighbour2", 6, 11, {0.33f, 0.27f, 0.25f, 1}, 0b10010u);
  House(layout, "Neighbour3", -12, -11, {0.27f, 0.3f, 0.26f, 1}, 0b00000u);
  House(layout, "Neighbour4", 2, -11, {0.3f, 0.26f, 0.3f, 1}, 0b01100u);
  // The ice-cream shop's front, at the east end of the street.
  layout.Add(Box(S("Houses/IceCreamShop"), {20, 2.5f, 11}, {10, 5, 6}, {0.55f, 0.35f, 0.45f, 1}));
  Part sign = Box(S("Houses/IceCreamShop/Sign"), {0, 1.8f, -3.05f}, {4, 0.8f, 0.1f}, {1.0f, 0.5f, 0.7f, 1});
  sign.solid = false;
  sign.navStatic = false;
  sign.emission = 0.9f;
  layout.Add(sign);
  FrontDoor(layout, "IceCreamShop", -3.03f, {0.65f, 0.85f, 0.95f, 1});
  // Behind the glass door, hidden while it is shut: the lit shop seen through the open doorway.
  Part doorway =
      Box(S("Houses/IceCreamShop/Doorway"), {0, -1.4f, -3.005f}, {1.2f, 2.2f, 0.01f}, {0.42f, 0.3f, 0.16f, 1});
  doorway.solid = false;
  doorway.navStatic = false;
  doorway.emission = 0.35f;
  layout.Add(doorway);
  const props::Look shopFront = props::ShopFront(10, 5);
  AddLook(layout, S("Houses/IceCreamShop/Front"), Anchored({0, -2.5f, -3.0f}, 180, shopFront), 180, shopFront, false);

  layout.Add(Node(S("VanSpot"), {8, 0, -2.5f}));
  const props::Look van = props::Van();
  AddLook(layout, S("VanSpot/Van"), OnFloor(0, 0, 0, van), 0, van);

  layout.Add(Node(S("Lamps"), {0, 0, 0}));
  StreetLamp(layout, "LampWest", -22, 4.5f);
  StreetLamp(layout, "LampMiddle", 0, 4.5f);
  StreetLamp(layout, "LampEast", 16, -4.5f);

  LayOutFences(layout);
  LayOutStreetThings(layout);
  LayOutPark(layout);
  layout.Add(Node(S("Ends"), {0, 0, 0}));
  StreetEnd(layout, -1);
  StreetEnd(layout, 1);
}

}  // namespace world
