// The street's, the shop's and the park's props.

#include <cmath>

#include "scenes/Furniture.h"
#include "scenes/PropParts.h"

namespace props {

namespace {

using namespace parts;

constexpr Color kTyre{0.06f, 0.06f, 0.06f, 1};
constexpr Color kLitGlass{1.0f, 0.8f, 0.45f, 1};
constexpr Color kDarkGlass{0.1f, 0.13f, 0.2f, 1};

// A window on a facade at z = 0, with depth: a frame standing 16 cm off the wall whose inner sides
// are the reveal, the glass at its back, glazing bars thick enough to read from across the street,
// curtains drawn to the sides (lit from within when the room is), and a sill.
void FacadeWindow(LookMaker& m, float x, float y, float w, float h, bool lit) {
  const float hw = w * 0.5f, t = 0.09f, deep = 0.16f, bar = 0.035f;
  Block(m, {x - hw - t, y - t, 0}, {x + hw + t, y, deep}, kWhite, kPlain, 0.01f);
  Block(m, {x - hw - t, y + h, 0}, {x + hw + t, y + h + t, deep}, kWhite, kPlain, 0.01f);
  for (const float side : {-1.0f, 1.0f})
    Block(m, {x + side * hw - (side > 0 ? 0 : t), y, 0}, {x + side * hw + (side > 0 ? t : 0), y + h, deep}, kWhite,
          kPlain, 0.01f);
  Block(m, {x - hw, y, 0}, {x + hw, y + h, 0.02f}, lit ? kLitGlass : kDarkGlass, kGlass, 0, lit ? 0.75f : 0.05f);
  // The room behind: curtains at the sides and a pelmet, a shade darker than the glow through them.
  const Color curtain = lit ? Color{0.75f, 0.45f, 0.3f, 1} : Color{0.12f, 0.12f, 0.16f, 1};
  const float drape = w * 0.2f;
  for (const float side : {-1.0f, 1.0f})
    Block(m, {side > 0 ? x + hw - drape : x - hw, y, 0.02f}, {side > 0 ? x + hw : x - hw + drape, y + h, 0.035f},
          curtain, kFabric, 0.005f, lit ? 0.45f : 0.0f);
  Block(m, {x - hw, y + h - 0.12f, 0.02f}, {x + hw, y + h, 0.04f}, curtain, kFabric, 0.004f, lit ? 0.35f : 0.0f);
  Block(m, {x - bar, y, 0.02f}, {x + bar, y + h, 0.07f}, kWhite, kPlain, 0.004f);
  Block(m, {x - hw, y + h * 0.5f - bar, 0.02f}, {x + hw, y + h * 0.5f + bar, 0.07f}, kWhite, kPlain, 0.004f);
  Block(m, {x - hw - 0.14f, y - t - 0.06f, 0}, {x + hw + 0.14f, y - t, deep + 0.1f}, kWhite, kPlain, 0.01f);
}

// A wheel standing in the xy plane at (x, r, z), its axle along z.
void Wheel(LookMaker& m, float x, float z, float r, float width) {
  // A cylinder grows from its base, and the quarter turn lays that growth along z. Starting half a
  // width back therefore centres the tyre on z, and the centre height r puts its lowest point on
  // the ground.
  m.Add(kit::Moved(kit::Cylinder(r, width, 16), {x, r, z - width * 0.5f}, {90, 0, 0}), kTyre);
  // The hub is 1 cm wider than the tyre and starts 5 mm earlier, so it shows on both faces. For a
  // car wheel, 0.22 m wide, the hub is 0.23 m.
  m.Add(kit::Moved(kit::Cylinder(r * 0.55f, width + 0.01f, 12), {x, r, z - width * 0.5f - 0.005f}, {90, 0, 0}), kSteel,
        kMetal);
}

}  // namespace

// The origin is on the ground at the middle of the facade, and height is where the roof begins,
// with the ridge 2 m above it. Bits 0 and 1 of litWindows are the ground floor from -x to +x, and
// bits 2 to 4 the upper floor in the same order. The value 18 (binary 10010) thus lights the
// ground-floor window at +x and the upper one at +x. The wall colour goes only on the beam under
// the roof.
Look HouseFront(float width, float height, float depth, Color wall, unsigned litWindows, bool porch, bool drawDoor) {
  // Built on the facade at z = 0 (the house behind it, -z): windows over two floors, a door frame
  // in the middle, a porch, and a pitched roof over the whole depth.
  LookMaker m;
  const float hw = width * 0.5f;
  int window = 0;
  // The windows move with the width but the door frame does not. The sills reach 0.74 m from a
  // window's centre and the door frame 0.75 m from the middle, so a front narrower than about 4.8
  // m would run them together.
  for (const float x : {-hw * 0.62f, hw * 0.62f}) FacadeWindow(m, x, 0.9f, 1.2f, 1.2f, (litWindows >> window++) & 1u);
  // The counter carries on from the ground floor, so changing the number or order of windows below
  // also shifts the bits of these three. The middle sill starts at 2.86 m, just clear of the porch
  // roof's top at 2.72 m.
  for (const float x : {-hw * 0.62f, 0.0f, hw * 0.62f})
    FacadeWindow(m, x, 3.0f, 1.0f, 1.1f, (litWindows >> window++) & 1u);
  // The posts run up to 2.35 m, 0.1 m into the lintel that starts at 2.25 m, so the corners close
  // without a gap.
  Block(m, {-0.75f, 0, 0}, {-0.62f, 2.35f, 0.08f}, kWhite, kWood);
  Block(m, {0.62f, 0, 0}, {0.75f, 2.35f, 0.08f}, kWhite, kWood);
  Block(m, {-0.75f, 2.25f, 0}, {0.75f, 2.4f, 0.08f}, kWhite, kWood);
  if (porch) {
    const Material boards{Surface::WoodPlanks, 1.5f, 0.7f};
    Block(m, {-1.4f, 0, 0}, {1.4f, 0.25f, 1.5f}, {0.45f, 0.38f, 0.3f, 1}, boards, 0.01f);
    // The list holds each post's lower x edge, not its centre: -1.3 to -1.2 and 1.2 to 1.3, which
    // is symmetric. The posts run from the boards at 0.25 m to the underside of the porch roof at
    // 2.6 m.
    for (const float x : {-1.3f, 1.2f}) Block(m, {x, 0.25f, 1.35f}, {x + 0.1f, 2.6f, 1.45f}, kWhite, kWood, 0.01f);
    // The back edge starts 5 cm behind the facade so that no slit shows between porch roof and
    // wall.
    Block(m, {-1.6f, 2.6f, -0.05f}, {1.6f, 2.72f, 1.7f}, {0.25f, 0.22f, 0.22f, 1}, Material{Surface::Shingles, 1, 0.9f},
          0.01f);
    // The lamp is a small glowing ring lying flat, its top 5 cm under the porch roof.
    m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.05f, 10), 0.03f, 6, true), {0, 2.52f, 1.2f}), kLitGlass, kPlain,
          0.9f);
  }
  if (drawDoor) {
    // The leaf starts at the height of the porch boards and ends at the lintel's underside, with 2
    // cm to spare at each post.
    Block(m, {-0.6f, 0.25f, 0}, {0.6f, 2.25f, 0.05f}, {0.3f, 0.2f, 0.14f, 1}, kWood, 0.01f);
    Block(m, {0.4f, 1.1f, 0.05f}, {0.46f, 1.16f, 0.1f}, {0.9f, 0.72f, 0.3f, 1}, kMetal, 0.01f, 0.2f);
  }
  // The roof: a prism with its ridge along the street, eaves over the walls.
  const float rise = 2.0f;
  // The profile is drawn across the house and then turned 90 degrees about y, so its x runs along
  // the depth. With a depth of 8 it spans -4.4 to 4.4, and the shift by half the depth puts the
  // eaves at z = -8.4 and 0.4.
  const std::vector<glm::vec2> gable{{-depth * 0.5f - 0.4f, 0}, {depth * 0.5f + 0.4f, 0}, {0, rise}};
  m.Add(kit::Moved(kit::Extrude(gable, width + 0.4f), {0, height, -depth * 0.5f}, {0, 90, 0}), {0.22f, 0.2f, 0.21f, 1},
        Material{Surface::Shingles, 1, 0.9f});
  // A beam in the wall's colour covers the line where facade and roof meet. It reaches from 0.225
  // m below height to 0.025 m above it.
  m.Add(kit::Moved(kit::BevelBox({width + 0.3f, 0.25f, 0.25f}, 0.02f), {0, height - 0.1f, 0.05f}), wall, kPaint);
  // The chimney.
  Block(m, {hw * 0.5f, height + 0.8f, -depth * 0.6f}, {hw * 0.5f + 0.6f, height + rise + 0.6f, -depth * 0.6f + 0.6f},
        {0.45f, 0.25f, 0.2f, 1}, Material{Surface::Brick, 1, 0.9f}, 0.01f);
  return m.Make();
}

Look StreetLight() {
  LookMaker m;
  // Each lathe point is a radius and a height. The last point has radius 0, which closes the
  // post's top under the lamp.
  m.Add(kit::Lathe({{0.14f, 0}, {0.14f, 0.35f}, {0.07f, 0.45f}, {0.06f, 3.6f}, {0.09f, 3.7f}, {0, 3.7f}}, 14), kIron,
        kMetal);
  // The glass has no radius 0 points and so is open at both ends. The cap, 0.26 m in radius over
  // the glass's 0.2 m, covers the upper opening.
  m.Add(kit::Lathe({{0.12f, 3.7f}, {0.2f, 4.1f}}, 8), {1.0f, 0.88f, 0.6f, 1}, kGlass, 1.0f);
  m.Add(kit::Lathe({{0.26f, 4.1f}, {0.1f, 4.25f}, {0.02f, 4.3f}, {0, 4.3f}}, 8), kIron, kMetal);
  return m.Make();
}

Look Car(Color paint) {
  // 4.2 m long along x, 1.8 m wide, 1.45 m tall.
  LookMaker m;
  Block(m, {-2.1f, 0.3f, -0.88f}, {2.1f, 0.85f, 0.88f}, paint, kPaint, 0.12f);
  Block(m, {-1.1f, 0.85f, -0.8f}, {1.0f, 1.42f, 0.8f}, paint, kPaint, 0.15f);
  // One glass block runs right through the cabin and is 1 cm wider on either side, so it appears
  // as side windows. Its ends stay inside the paintwork.
  Block(m, {-1.0f, 0.9f, -0.81f}, {0.92f, 1.36f, 0.81f}, kDarkGlass, kGlass, 0.1f, 0.05f);
  // No arches are cut in the body. The tyres' outer faces lie at z = 0.91 against the body's 0.88,
  // so they stand 3 cm out of it.
  for (const float x : {-1.35f, 1.35f})
    for (const float z : {-0.8f, 0.8f}) Wheel(m, x, z, 0.32f, 0.22f);
  for (const float z : {-0.6f, 0.6f}) {
    // The lamps straddle the body's ends at x = 2.1 and -2.1, half sunk and half proud. The pale
    // pair is at +x, so that is the way the car faces.
    Block(m, {2.08f, 0.6f, z - 0.14f}, {2.12f, 0.72f, z + 0.14f}, {1.0f, 0.95f, 0.8f, 1}, kPlain, 0.01f, 0.3f);
    Block(m, {-2.12f, 0.62f, z - 0.12f}, {-2.08f, 0.72f, z + 0.12f}, {0.8f, 0.1f, 0.08f, 1}, kPlain, 0.01f, 0.3f);
  }
  return m.Make();
}

Look Van() {
  // 4.6 m long along x (cab at +x), 2.0 m wide, 2.2 m tall.
  LookMaker m;
  const Color paint{0.85f, 0.85f, 0.82f, 1};
  Block(m, {-2.3f, 0.35f, -1.0f}, {1.3f, 2.2f, 1.0f}, paint, kPaint, 0.08f);
  Block(m, {1.3f, 0.35f, -1.0f}, {2.3f, 1.2f, 1.0f}, paint, kPaint, 0.12f);
  Block(m, {1.3f, 1.2f, -0.95f}, {1.9f, 2.0f, 0.95f}, paint, kPaint, 0.12f);
  // This block passes the cab by 3 cm at the front and 1 cm at each side, so a single piece gives
  // both the windscreen and the side windows. Keep those margins if the cab changes size.
  Block(m, {1.5f, 1.25f, -0.96f}, {1.93f, 1.9f, 0.96f}, kDarkGlass, kGlass, 0.06f, 0.05f);
  // The sliding door's side is +z only; the other side is plain, so it matters which way the van
  // is parked.
  Block(m, {-0.6f, 0.5f, 1.0f}, {0.9f, 2.0f, 1.02f}, {0.75f, 0.75f, 0.72f, 1}, kPaint, 0);
  Block(m, {-2.32f, 0.5f, -0.95f}, {-2.3f, 2.05f, 0.95f}, {0.75f, 0.75f, 0.72f, 1}, kPaint, 0);
  for (const float x : {-1.5f, 1.5f})
    for (const float z : {-0.9f, 0.9f}) Wheel(m, x, z, 0.36f, 0.24f);
  for (const float z : {-0.7f, 0.7f})
    Block(m, {2.28f, 0.8f, z - 0.12f}, {2.32f, 0.95f, z + 0.12f}, {1, 0.95f, 0.8f, 1}, kPlain, 0.01f, 0.3f);
  return m.Make();
}

Look Bin() {
  LookMaker m;
  const Color green{0.15f, 0.3f, 0.18f, 1};
  Block(m, {-0.29f, 0.05f, -0.35f}, {0.29f, 1.0f, 0.35f}, green, kPaint, 0.03f);
  Block(m, {-0.31f, 1.0f, -0.38f}, {0.31f, 1.06f, 0.38f}, green, kPaint, 0.02f);
  // The wheels sit partly inside the body and stick out 6 cm behind it, to x = -0.35, which makes
  // -x the back of the bin.
  for (const float z : {-0.3f, 0.3f}) Wheel(m, -0.25f, z, 0.1f, 0.06f);
  return m.Make();
}

Look Hedge(float length) {
  LookMaker m;
  const Material leaves{Surface::Leaves, 1.0f, 0.95f};
  Block(m, {-length * 0.5f, 0, -0.4f}, {length * 0.5f, 1.0f, 0.4f}, {0.1f, 0.24f, 0.11f, 1}, leaves, 0.15f);
  // Tufts stand every 0.7 m, starting 0.3 m in from the -x end. A 4 m hedge gets five, at -1.7,
  // -1.0, -0.3, 0.4 and 1.1; the next, at 1.8, is past the limit of 1.7. A hedge of 0.6 m or less
  // gets none. They begin at 0.8 m, below the hedge's top, so they look grown in.
  for (float x = -length * 0.5f + 0.3f; x < length * 0.5f - 0.3f; x += 0.7f)
    m.Add(kit::Moved(kit::Lathe({{0, 0.8f}, {0.35f, 0.95f}, {0.3f, 1.15f}, {0, 1.2f}}, 8), {x, 0, 0}),
          {0.12f, 0.27f, 0.12f, 1}, leaves);
  return m.Make();
}

Look TreeCrown() {
  LookMaker m;
  const Material leaves{Surface::Leaves, 1.5f, 0.95f};
  m.Add(kit::Lathe({{0.2f, 0}, {1.1f, 0.4f}, {1.5f, 1.1f}, {1.4f, 1.9f}, {0.9f, 2.6f}, {0, 2.9f}}, 12),
        {0.12f, 0.28f, 0.14f, 1}, leaves);
  // Two smaller lumps in other greens break the round outline. This one reaches about 1.8 m from
  // the trunk's axis, where the main crown ends at 1.5 m.
  m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.8f, 0.3f}, {0.8f, 0.9f}, {0, 1.3f}}, 10), {0.9f, 1.2f, 0.5f}),
        {0.14f, 0.32f, 0.15f, 1}, leaves);
  m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.7f, 0.3f}, {0.7f, 0.8f}, {0, 1.1f}}, 10), {-0.8f, 1.5f, -0.6f}),
        {0.1f, 0.25f, 0.12f, 1}, leaves);
  return m.Make();
}

Look ShopFront(float width, float height) {
  // Two lit display windows either side of the glass door, a striped awning and a parapet.
  LookMaker m;
  const float hw = width * 0.5f;
  // The frames are 3.2 m wide whatever the shop's width; only their centres move. At a width of 12
  // they are centred on -3.3 and 3.3, which leaves 3.4 m between them for the door. Below about
  // 7.1 m their outer edges would pass the ends of the front.
  for (const float x : {-hw * 0.55f, hw * 0.55f}) {
    Block(m, {x - 1.6f, 0.5f, 0}, {x + 1.6f, 2.6f, 0.08f}, {0.2f, 0.18f, 0.2f, 1}, kPaint, 0.01f);
    Block(m, {x - 1.5f, 0.6f, 0.08f}, {x + 1.5f, 2.5f, 0.09f}, {1.0f, 0.85f, 0.9f, 1}, kGlass, 0, 0.7f);
  }
  for (int i = 0; i < 10; ++i) {
    // Each stripe's edge is worked out from its index rather than added up, so neighbours meet and
    // the tenth ends at the front's +x edge.
    const float x = -hw + width * static_cast<float>(i) / 10.0f;
    Block(m, {x, 2.75f, 0}, {x + width / 10.0f, 2.95f, 1.1f},
          i % 2 ? Color{0.95f, 0.95f, 0.95f, 1} : Color{0.9f, 0.4f, 0.6f, 1}, Material{Surface::Fabric, 0.5f, 0.9f}, 0);
  }
  Block(m, {-hw - 0.1f, height, -0.1f}, {hw + 0.1f, height + 0.5f, 0.15f}, {0.45f, 0.28f, 0.36f, 1},
        Material{Surface::Brick, 1.5f, 0.9f}, 0.01f);
  return m.Make();
}

Look Counter() {
  // 6 m along x, a metre deep, the customers' side +z; a till and a glass case of cones on top.
  LookMaker m;
  const Color front{0.92f, 0.9f, 0.92f, 1};
  Block(m, {-3.0f, 0, -0.45f}, {3.0f, 1.05f, 0.5f}, front, Material{Surface::Tiles, 0.3f, 0.4f}, 0.01f);
  Block(m, {-3.0f, 0, 0.46f}, {3.0f, 0.1f, 0.5f}, {0.85f, 0.45f, 0.6f, 1}, kPlain, 0);
  Block(m, {-3.0f, 0.6f, 0.5f}, {3.0f, 0.66f, 0.52f}, {0.85f, 0.45f, 0.6f, 1}, kPlain, 0, 0.3f);
  // The slab's top at 1.1 m is the level the till and the glass case stand on, so raising the
  // counter means raising them too.
  Block(m, {-3.03f, 1.05f, -0.5f}, {3.03f, 1.1f, 0.53f}, {0.3f, 0.25f, 0.3f, 1}, Material{Surface::Tiles, 0.5f, 0.3f},
        0.01f);
  Block(m, {2.0f, 1.1f, -0.3f}, {2.5f, 1.35f, 0.05f}, {0.15f, 0.15f, 0.17f, 1}, kMetal, 0.02f);
  Block(m, {2.05f, 1.3f, 0.05f}, {2.45f, 1.4f, 0.08f}, {0.2f, 0.5f, 0.3f, 1}, kPlain, 0, 0.6f);
  Block(m, {-2.6f, 1.1f, -0.35f}, {-1.2f, 1.5f, 0.15f}, {0.75f, 0.9f, 1.0f, 1}, kGlass, 0.01f, 0.15f);
  // The cones stand on their points, at x = -2.45 to -1.33, inside the case that spans -2.6 to
  // -1.2. More cones or a wider step would push them through the glass.
  for (int i = 0; i < 5; ++i)
    m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.035f, 0.13f}, {0, 0.13f}}, 8),
                     {-2.45f + 0.28f * static_cast<float>(i), 1.12f, -0.1f}),
          {0.85f, 0.62f, 0.35f, 1});
  return m.Make();
}

Look FreezerChest() {
  // 1.2 wide (x), 3 m long (z), 1.0 m tall, lit from inside: rows of tubs under a glass lid.
  LookMaker m;
  const Color body{0.85f, 0.9f, 0.95f, 1};
  Block(m, {-0.6f, 0.08f, -1.5f}, {0.6f, 0.95f, 1.5f}, body, kMetal, 0.03f);
  Block(m, {-0.6f, 0, -1.45f}, {0.6f, 0.08f, 1.45f}, {0.3f, 0.3f, 0.32f, 1}, kMetal, 0);
  // These six tints are the same as those in Flavours() in FurnitureColdRoom.cpp. Change both
  // together, or the tubs in the cold room stop matching the ones sold here.
  static const std::vector<Color> kFlavours{{0.98f, 0.92f, 0.75f, 1}, {0.45f, 0.26f, 0.15f, 1},
                                            {0.95f, 0.6f, 0.7f, 1},   {0.6f, 0.85f, 0.55f, 1},
                                            {0.95f, 0.85f, 0.3f, 1},  {0.55f, 0.35f, 0.7f, 1}};
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 6; ++i) {
      const glm::vec3 at{-0.27f + 0.54f * static_cast<float>(row), 0.82f, -1.25f + 0.5f * static_cast<float>(i)};
      m.Add(kit::Moved(kit::BevelBox({0.44f, 0.14f, 0.4f}, 0.01f), at), kSteel, kMetal);
      // The offset of three starts the second row halfway through the list: the first row takes
      // tints 0 to 5, the second 3, 4, 5, 0, 1, 2. Tubs side by side therefore never share a
      // colour.
      m.Add(kit::Moved(kit::BevelBox({0.4f, 0.03f, 0.36f}, 0.015f), at + glm::vec3(0, 0.07f, 0)),
            kFlavours[static_cast<std::size_t>(row * 3 + i) % kFlavours.size()], kPlain, 0.35f);
    }
  Block(m, {-0.62f, 0.95f, -1.52f}, {0.62f, 1.0f, 1.52f}, {0.8f, 0.85f, 0.9f, 1}, kMetal, 0.01f);
  // Sliding glass lids pushed to the ends, so the tubs show.
  for (const float z : {-1.45f, 1.05f})
    Block(m, {-0.56f, 0.96f, z}, {0.56f, 0.99f, z + 0.4f}, {0.7f, 0.9f, 1.0f, 1}, kGlass, 0, 0.15f);
  return m.Make();
}

Look MenuBoard() {
  // A black board with rows of prices in chalk colours, its face +z.
  LookMaker m;
  Block(m, {-1.2f, -0.6f, 0}, {1.2f, 0.6f, 0.04f}, {0.08f, 0.08f, 0.09f, 1}, kPlain, 0.01f);
  static const std::vector<Color> kChalk{{0.95f, 0.9f, 0.8f, 1}, {0.95f, 0.6f, 0.7f, 1}, {0.6f, 0.85f, 0.95f, 1}};
  for (int row = 0; row < 6; ++row) {
    const float y = 0.42f - 0.16f * static_cast<float>(row);
    // The remainder gives uneven line lengths that are the same on every run: 1.0, 1.148, 1.296,
    // 1.044, 1.192 and 1.34. The longest ends at x = 0.29, well short of the prices at 0.75.
    const float len = 1.0f + 0.4f * std::fmod(static_cast<float>(row) * 0.37f, 1.0f);
    Block(m, {-1.05f, y, 0.04f}, {-1.05f + len, y + 0.05f, 0.045f}, kChalk[static_cast<std::size_t>(row) % 3], kPlain,
          0, 0.5f);
    Block(m, {0.75f, y, 0.04f}, {1.05f, y + 0.05f, 0.045f}, kChalk[0], kPlain, 0, 0.5f);
  }
  Block(m, {-1.25f, -0.65f, -0.01f}, {1.25f, 0.65f, 0.0f}, {0.4f, 0.28f, 0.18f, 1}, kWood, 0);
  return m.Make();
}

Look NeonSign() {
  // A glowing cone of ice cream in pink tube, to hang on the back wall.
  LookMaker m;
  const Color pink{1.0f, 0.45f, 0.75f, 1};
  const Color blue{0.4f, 0.85f, 1.0f, 1};
  m.Add(kit::Sweep({{-0.25f, 0.3f, 0}, {0, -0.45f, 0}, {0.25f, 0.3f, 0}}, 0.018f, 6, false), {1.0f, 0.8f, 0.4f, 1},
        kPlain, 1.0f);
  m.Add(kit::Sweep({{-0.25f, 0.3f, 0}, {0.25f, 0.3f, 0}}, 0.018f, 6, false), {1.0f, 0.8f, 0.4f, 1}, kPlain, 1.0f);
  std::vector<glm::vec3> scoop;
  // Thirteen points include both ends of the half circle, so the open tube comes down on either
  // side of the cone's rim.
  for (int i = 0; i <= 12; ++i) {
    const float a = 3.14159f * static_cast<float>(i) / 12.0f;
    scoop.push_back({0.27f * std::cos(a), 0.3f + 0.27f * std::sin(a), 0});
  }
  m.Add(kit::Sweep(scoop, 0.018f, 6, false), pink, kPlain, 1.0f);
  std::vector<glm::vec3> ring;
  // The loop stops before the full turn because the sweep below is told to close the path itself.
  // A last point at 360 degrees would double the first.
  for (int i = 0; i < 28; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 28.0f;
    ring.push_back({0.55f * std::cos(a), 0.55f * std::sin(a), 0});
  }
  m.Add(kit::Sweep(ring, 0.015f, 6, true), blue, kPlain, 1.0f);
  return m.Make();
}

Look IceCreamTruck() {
  // 5 m long along x (cab at -x), 2.4 m wide, 2.7 m tall; the serving hatch on +z.
  LookMaker m;
  const Color paint{0.92f, 0.88f, 0.9f, 1};
  const Color pink{0.95f, 0.55f, 0.7f, 1};
  Block(m, {-1.3f, 0.4f, -1.2f}, {2.5f, 2.6f, 1.2f}, paint, kPaint, 0.1f);
  Block(m, {-2.5f, 0.4f, -1.15f}, {-1.3f, 1.3f, 1.15f}, paint, kPaint, 0.12f);
  Block(m, {-2.1f, 1.3f, -1.1f}, {-1.3f, 2.2f, 1.1f}, paint, kPaint, 0.12f);
  // The glass stands 5 cm out of the cab's nose but is 2 cm narrower at each side, so it shows as
  // a windscreen only.
  Block(m, {-2.15f, 1.35f, -1.08f}, {-1.6f, 2.1f, 1.08f}, kDarkGlass, kGlass, 0.06f, 0.05f);
  Block(m, {-2.52f, 0.5f, -1.16f}, {2.52f, 0.75f, 1.22f}, pink, kPaint, 0.04f);
  Block(m, {-1.3f, 2.4f, -1.22f}, {2.5f, 2.5f, 1.22f}, pink, kPaint, 0.02f);
  // The hatch with its awning and the counter shelf.
  Block(m, {-0.4f, 1.3f, 1.2f}, {1.8f, 2.1f, 1.21f}, {0.25f, 0.2f, 0.25f, 1}, kPlain, 0, 0.2f);
  Block(m, {-0.5f, 2.15f, 1.2f}, {1.9f, 2.2f, 1.65f}, pink, kPaint, 0.01f);
  Block(m, {-0.45f, 1.25f, 1.2f}, {1.85f, 1.3f, 1.45f}, kSteel, kMetal, 0.005f);
  for (const float x : {-1.7f, 1.6f})
    for (const float z : {-1.1f, 1.1f}) Wheel(m, x, z, 0.4f, 0.26f);
  // The big cone on the roof.
  m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.22f, 0.55f}, {0, 0.55f}}, 12), {1.0f, 2.6f, 0}), {0.85f, 0.62f, 0.35f, 1},
        kPlain, 0.4f);
  // The scoop shares the cone's origin on the roof and starts at 0.5 m, below the cone's rim at
  // 0.55 m, so no gap opens between them.
  m.Add(kit::Moved(kit::Lathe({{0.0f, 0.5f}, {0.26f, 0.6f}, {0.24f, 0.78f}, {0, 0.9f}}, 12), {1.0f, 2.6f, 0}),
        {1.0f, 0.7f, 0.8f, 1}, kPlain, 0.6f);
  return m.Make();
}

Look CafeTable() {
  LookMaker m;
  // A glossy pastel laminate in a steel rim: a round top that reads as a table, not a hole in
  // the tiled floor.
  const Color laminate{0.96f, 0.74f, 0.8f, 1};
  m.Add(kit::Moved(kit::Cylinder(0.5f, 0.03f, 32), {0, 0.72f, 0}), laminate, Material{Surface::Plain, 1, 0.3f});
  m.Add(kit::Moved(kit::Cylinder(0.515f, 0.04f, 32), {0, 0.705f, 0}), kSteel, kMetal);
  m.Add(kit::Cylinder(0.035f, 0.72f, 10), kSteel, kMetal);
  m.Add(kit::Lathe({{0.28f, 0}, {0.28f, 0.02f}, {0.05f, 0.05f}, {0, 0.05f}}, 16), kSteel, kMetal);
  return m.Make();
}

Look ParkBench() {
  // 1.8 m along x, the seat's top at 0.6 m (a high one), a back to -z.
  LookMaker m;
  const Color slat{0.45f, 0.3f, 0.17f, 1};
  const Material boards{Surface::WoodPlanks, 1.0f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    // Slats 0.16 m deep at steps of 0.2 m leave gaps of 4 cm.
    const float z = -0.28f + 0.2f * static_cast<float>(i);
    Block(m, {-0.9f, 0.56f, z}, {0.9f, 0.6f, z + 0.16f}, slat, boards, 0.01f);
  }
  for (int i = 0; i < 2; ++i) {
    const float y = 0.72f + 0.18f * static_cast<float>(i);
    Block(m, {-0.9f, y, -0.34f}, {0.9f, y + 0.12f, -0.3f}, slat, boards, 0.01f);
  }
  // The list gives the lower x edge of each 6 cm iron, so -0.8 and 0.74 are mirror images. The
  // lower piece stops at the slats' underside and the upper one carries the back.
  for (const float x : {-0.8f, 0.74f}) {
    Block(m, {x, 0, -0.3f}, {x + 0.06f, 0.56f, 0.25f}, kIron, kMetal, 0.01f);
    Block(m, {x, 0.56f, -0.34f}, {x + 0.06f, 1.05f, -0.28f}, kIron, kMetal, 0.01f);
  }
  return m.Make();
}

}  // namespace props
