// The street at night: the road, the pavements, the player's house front, the neighbours' houses,
// a parking spot with the van, street lamps, and the ice-cream shop's front at the far end.

#include <string>

#include "scenes/World.h"

namespace world {

namespace {

constexpr engine::Color kRoad{0.12f, 0.12f, 0.13f, 1};
constexpr engine::Color kPavement{0.35f, 0.35f, 0.36f, 1};
constexpr engine::Color kLampLight{1.0f, 0.85f, 0.55f, 1};

std::string S(const std::string& rest) { return std::string(kStreet) + "/" + rest; }

void House(Layout& layout, const std::string& name, float x, float z, engine::Color color) {
  layout.Add(Box(S("Houses/" + name), {x, 2.5f, z}, {7, 5, 6}, color));
  Part window = Box(S("Houses/" + name + "/Window"), {0, 0.3f, z > 0 ? -3.02f : 3.02f}, {1.4f, 1.0f, 0.04f},
                    {0.9f, 0.75f, 0.4f, 1});
  window.solid = false;
  window.navStatic = false;
  window.emission = 0.5f;
  layout.Add(window);
}

void StreetLamp(Layout& layout, const std::string& name, float x, float z) {
  layout.Add(Box(S("Lamps/" + name), {x, 2.0f, z}, {0.15f, 4.0f, 0.15f}, {0.15f, 0.15f, 0.16f, 1}));
  layout.Add(Lamp(S("Lamps/" + name + "/Light"), {0, 2.1f, 0}, kLampLight, 1.5f, 10));
}

}  // namespace

void LayOutStreet(Layout& layout) {
  Part root = Node(kStreet, {kAreaSpacing, 0, 0});
  root.startsActive = false;
  layout.Add(root);
  layout.Add(Box(S("Road"), {0, -0.1f, 0}, {60, 0.2f, 8}, kRoad));
  layout.Add(Box(S("PavementNorth"), {0, -0.05f, 6}, {60, 0.3f, 4}, kPavement));
  layout.Add(Box(S("PavementSouth"), {0, -0.05f, -6}, {60, 0.3f, 4}, kPavement));
  // Invisible kerbs at the ends keep everyone on the street.
  for (const float x : {-30.0f, 30.0f}) {
    Part end = Wall(S(x < 0 ? "WestEnd" : "EastEnd"), {x, -8}, {x, 8}, 3, {0.1f, 0.1f, 0.1f, 1});
    layout.Add(end);
  }

  layout.Add(Node(S("Houses"), {0, 0, 0}));
  // The player's house front, with the door the player comes out of.
  layout.Add(Box(S("Houses/OurHouse"), {-18, 2.5f, 11}, {9, 5, 6}, {0.32f, 0.3f, 0.28f, 1}));
  Part door = Box(S("Houses/OurHouse/FrontDoor"), {0, -1.4f, -3.02f}, {1.2f, 2.2f, 0.06f}, {0.42f, 0.26f, 0.14f, 1});
  door.solid = false;
  door.navStatic = false;
  layout.Add(door);
  House(layout, "Neighbour1", -6, 11, {0.25f, 0.28f, 0.33f, 1});
  House(layout, "Neighbour2", 6, 11, {0.33f, 0.27f, 0.25f, 1});
  House(layout, "Neighbour3", -12, -11, {0.27f, 0.3f, 0.26f, 1});
  House(layout, "Neighbour4", 2, -11, {0.3f, 0.26f, 0.3f, 1});
  // The ice-cream shop's front, at the east end of the street.
  layout.Add(Box(S("Houses/IceCreamShop"), {20, 2.5f, 11}, {10, 5, 6}, {0.55f, 0.35f, 0.45f, 1}));
  Part sign = Box(S("Houses/IceCreamShop/Sign"), {0, 1.8f, -3.05f}, {4, 0.8f, 0.1f}, {1.0f, 0.5f, 0.7f, 1});
  sign.solid = false;
  sign.navStatic = false;
  sign.emission = 0.9f;
  layout.Add(sign);

  layout.Add(Node(S("VanSpot"), {8, 0, -2.5f}));
  layout.Add(Box(S("VanSpot/Van"), {0, 1.1f, 0}, {4.6f, 2.2f, 2.0f}, {0.85f, 0.85f, 0.82f, 1}));

  layout.Add(Node(S("Lamps"), {0, 0, 0}));
  StreetLamp(layout, "LampWest", -22, 4.5f);
  StreetLamp(layout, "LampMiddle", 0, 4.5f);
  StreetLamp(layout, "LampEast", 16, -4.5f);
}

}  // namespace world
