// The shop's cold room: steel racks of tubs and cartons, the cooling unit with its fans, the
// insulated door's latch and a frosty thermometer, so the room the player wakes in in level 5
// reads as a walk-in freezer.

#include <cmath>
#include <vector>

#include "scenes/Furniture.h"
#include "scenes/PropParts.h"

namespace props {

namespace {

using namespace parts;

constexpr Color kRack{0.7f, 0.73f, 0.76f, 1};
constexpr Color kCarton{0.78f, 0.7f, 0.55f, 1};
constexpr Color kFrostWhite{0.9f, 0.95f, 1.0f, 1};

// The tubs' lids in the shop's flavours, as under the freezer's glass.
const std::vector<Color>& Flavours() {
  static const std::vector<Color> kFlavours{{0.98f, 0.92f, 0.75f, 1}, {0.45f, 0.26f, 0.15f, 1},
                                            {0.95f, 0.6f, 0.7f, 1},   {0.6f, 0.85f, 0.55f, 1},
                                            {0.95f, 0.85f, 0.3f, 1},  {0.55f, 0.35f, 0.7f, 1}};
  return kFlavours;
}

// A stack of round tubs standing on a shelf at (x, y, z).
void Tubs(LookMaker& m, float x, float y, float z, int count, int flavour) {
  for (int i = 0; i < count; ++i) {
    const float base = y + 0.16f * static_cast<float>(i);
    m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.1f, 0}, {0.115f, 0.14f}, {0, 0.14f}}, 12), {x, base, z}), kWhite, kPlain);
    m.Add(kit::Moved(kit::Cylinder(0.12f, 0.02f, 12), {x, base + 0.14f, z}),
          Flavours()[static_cast<std::size_t>(flavour + i) % Flavours().size()], kPlain, 0.1f);
  }
}

}  // namespace

Look ColdRoomRack(float length, int shelves) {
  // Steel posts and slatted shelves along x, 0.5 m deep, 1.9 m tall; cartons and tubs on each
  // shelf, a few gaps where he has taken some.
  LookMaker m;
  const float half = length * 0.5f;
  for (const float x : {-half, half - 0.04f})
    for (const float z : {-0.25f, 0.21f}) Block(m, {x, 0, z}, {x + 0.04f, 1.9f, z + 0.04f}, kRack, kMetal, 0.004f);
  for (int s = 0; s < shelves; ++s) {
    const float y = 0.12f + 1.7f * static_cast<float>(s) / static_cast<float>(shelves - 1);
    Block(m, {-half, y, -0.25f}, {half, y + 0.03f, 0.25f}, kRack, kMetal, 0.004f);
    if (s == shelves - 1) break;  // the top shelf stays bare up under the cooling air
    for (int i = 0; i < static_cast<int>(length / 0.3f); ++i) {
      const float x = -half + 0.18f + 0.3f * static_cast<float>(i);
      if (x > half - 0.15f) break;
      const int pick = (s * 7 + i * 3) % 5;
      if (pick == 0) continue;
      if (pick <= 2) {
        Tubs(m, x, y + 0.03f, 0.02f, pick, s + i);
      } else {
        const float h = pick == 3 ? 0.22f : 0.3f;
        Block(m, {x - 0.13f, y + 0.03f, -0.18f}, {x + 0.13f, y + 0.03f + h, 0.2f}, kCarton, kPlain, 0.006f);
        // A printed band round the carton, in the flavour it holds.
        Block(m, {x - 0.131f, y + 0.03f + h * 0.4f, 0.2f}, {x + 0.131f, y + 0.03f + h * 0.65f, 0.205f},
              Flavours()[static_cast<std::size_t>(s + i) % Flavours().size()], kPlain, 0, 0.1f);
      }
    }
  }
  return m.Make();
}

Look CoolingUnit() {
  // The evaporator hung under the ceiling, blowing into the room (+z): a white casing, two fans
  // behind guards, fins below, frost on its lip.
  LookMaker m;
  Block(m, {-0.7f, 0, -0.4f}, {0.7f, 0.45f, 0}, kWhite, kMetal, 0.02f);
  for (const float x : {-0.34f, 0.34f}) {
    m.Add(kit::Moved(kit::Cylinder(0.17f, 0.02f, 16), {x, 0.24f, 0.0f}, {90, 0, 0}), {0.15f, 0.16f, 0.18f, 1}, kMetal);
    m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.17f, 16), 0.008f, 5, true), {x, 0.24f, 0.025f}, {90, 0, 0}), kSteel,
          kMetal);
    m.Add(kit::Moved(kit::Cylinder(0.04f, 0.03f, 10), {x, 0.24f, 0.02f}, {90, 0, 0}), kSteel, kMetal);
  }
  for (int i = 0; i < 12; ++i) {
    const float x = -0.62f + 0.113f * static_cast<float>(i);
    Block(m, {x, -0.06f, -0.38f}, {x + 0.012f, 0.0f, -0.02f}, kSteel, kMetal, 0);
  }
  Block(m, {-0.7f, -0.015f, -0.02f}, {0.7f, 0.02f, 0.02f}, kFrostWhite, kPlain, 0.01f, 0.15f);
  return m.Make();
}

Look ColdRoomDoorLatch() {
  // The heavy lever latch of an insulated door with a rubber seal strip, its face +z.
  LookMaker m;
  Block(m, {-0.05f, -0.12f, 0}, {0.05f, 0.12f, 0.03f}, kSteel, kMetal, 0.01f);
  m.Add(kit::Moved(kit::BevelBox({0.05f, 0.32f, 0.05f}, 0.015f), {0, -0.05f, 0.07f}, {0, 0, 12}), kSteel, kMetal);
  m.Add(kit::Moved(kit::Cylinder(0.025f, 0.06f, 10), {0, 0.08f, 0.02f}, {90, 0, 0}), kSteel, kMetal);
  return m.Make();
}

Look Thermometer() {
  // A round dial by the door, its needle well below zero.
  LookMaker m;
  m.Add(kit::Moved(kit::Cylinder(0.09f, 0.03f, 18), {0, 0, 0}, {90, 0, 0}), kSteel, kMetal);
  m.Add(kit::Moved(kit::Cylinder(0.075f, 0.005f, 18), {0, 0, 0.03f}, {90, 0, 0}), kFrostWhite, kPlain, 0.2f);
  m.Add(kit::Moved(kit::BevelBox({0.008f, 0.06f, 0.004f}, 0), {-0.02f, -0.02f, 0.037f}, {0, 0, 35}),
        {0.1f, 0.3f, 0.8f, 1}, kPlain, 0.2f);
  return m.Make();
}

}  // namespace props
