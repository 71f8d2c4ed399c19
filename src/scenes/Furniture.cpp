/*
 * Models furniture and house fittings as groups of boxes, cylinders, lathed profiles and swept
 * tubes, each with a colour and a material. Each public function starts its own LookMaker, adds
 * parts to it directly or through the helpers here, and returns what Make gives, so no model
 * depends on another having been built. Sizes are in metres with y up. Furniture stands on y = 0
 * with its front to +z, while window frames and pictures are centred on the origin with the wall
 * at z = 0. Many parts overlap slightly or stand a little proud, because faces sharing a plane
 * would flicker.
 */
#include "scenes/Furniture.h"

#include <cmath>

#include "scenes/PropParts.h"

namespace props {

namespace {

using namespace parts;

// `base` is the centre of the foot, not the middle of the post.
void Post(LookMaker& m, glm::vec3 base, float radius, float height, Color c, Material mat = kMetal) {
  m.Add(kit::Moved(kit::Cylinder(radius, height, 12), base), c, mat);
}

// Four legs under a rectangle, inset by `inset`.
void Legs(LookMaker& m, float halfX, float halfZ, float height, float thick, Color c, Material mat = kWood) {
  // halfX and halfZ give the outer faces of the legs, so the caller chooses the overhang:
  // CoffeeTable passes 0.56 under a top reaching 0.6, which leaves 0.04.
  for (const float x : {-halfX, halfX - thick})
    for (const float z : {-halfZ, halfZ - thick}) Block(m, {x, 0, z}, {x + thick, height, z + thick}, c, mat, 0.004f);
}

// A deterministic wobble in 0..1, so rows of books and clothes differ without randomness.
float Wobble(int i) { return std::fmod(std::fabs(std::sin(static_cast<float>(i) * 12.9898f) * 43758.545f), 1.0f); }

// The index wraps round the list, so callers can pass any running number, but the list must not be
// empty because its size is the divisor.
Color Pick(const std::vector<Color>& colors, int i) { return colors[static_cast<std::size_t>(i) % colors.size()]; }

// Books standing on a shelf from x0 to x1 at height y, backs flush at z = back.
void Books(LookMaker& m, float x0, float x1, float y, float back, int seed) {
  static const std::vector<Color> kCovers{{0.55f, 0.12f, 0.1f, 1}, {0.12f, 0.25f, 0.45f, 1}, {0.2f, 0.4f, 0.22f, 1},
                                          {0.7f, 0.6f, 0.35f, 1},  {0.35f, 0.18f, 0.35f, 1}, {0.8f, 0.78f, 0.7f, 1}};
  // Each book has its own seed, so a row comes out the same on every build. A book starts only if
  // 0.03 is left and is less than 0.055 wide, so the last one can pass x1 by just under 0.025.
  // Callers must leave that much room; in the bookcase it disappears into the 0.03 thick side.
  for (float x = x0; x < x1 - 0.03f; ++seed) {
    const float w = 0.025f + 0.03f * Wobble(seed);
    // The offsets 7 here and 3 for the depth draw other wobble values than the width does, so a
    // wide book isn't also always tall and deep.
    const float h = 0.2f + 0.11f * Wobble(seed + 7);
    // With six covers, seed * 5 + 1 steps back one colour per book: seeds 1, 2 and 3 give entries
    // 0, 5 and 4. Neighbours therefore never match; a list of five covers would make them all the
    // same.
    Block(m, {x, y, back}, {x + w, y + h, back + 0.19f + 0.05f * Wobble(seed + 3)}, Pick(kCovers, seed * 5 + 1), kPlain,
          0.003f);
    x += w + 0.004f;
  }
}

// An upholstered seat: base, arms, a back and cushions, `width` across, front to +z.
void Seat(LookMaker& m, float width, Color cover, Color cushion, int seats) {
  const float hw = width * 0.5f, arm = 0.2f, d = 0.475f;
  // The feet are 0.09 tall and the base starts at 0.08, so they run 0.01 into it and no gap shows.
  for (const float x : {-hw + 0.06f, hw - 0.06f})
    for (const float z : {-d + 0.06f, d - 0.06f}) Post(m, {x, 0, z}, 0.025f, 0.09f, kDarkWood, kWood);
  Block(m, {-hw, 0.08f, -d}, {hw, 0.4f, d}, cover, kFabric, 0.03f);
  for (const float x : {-hw, hw - arm}) Block(m, {x, 0.08f, -d}, {x + arm, 0.66f, d}, cover, kFabric, 0.06f);
  Block(m, {-hw + arm, 0.4f, -d}, {hw - arm, 0.9f, -d + 0.2f}, cover, kFabric, 0.05f);
  // The cushions share what the two arms leave, so `width` must exceed 0.4 and `seats` must be at
  // least 1. The sofa gives (2.3 - 0.4) / 3, about 0.63 each; the armchair gives 0.55 for its one
  // seat.
  const float inner = (width - 2 * arm) / static_cast<float>(seats);
  for (int i = 0; i < seats; ++i) {
    const float x = -hw + arm + inner * static_cast<float>(i);
    // A margin of 0.01 on each side leaves a visible 0.02 seam between neighbouring cushions.
    Block(m, {x + 0.01f, 0.4f, -d + 0.2f}, {x + inner - 0.01f, 0.54f, d - 0.02f}, cushion, kFabric, 0.05f);
    // The back cushion sinks 0.02 into the seat cushion below and 0.02 into the backrest behind,
    // so it looks pressed in rather than floating.
    Block(m, {x + 0.02f, 0.52f, -d + 0.18f}, {x + inner - 0.02f, 0.86f, -d + 0.36f}, cushion, kFabric, 0.035f);
  }
}

// Two curtains gathered in folds, hanging from `top` down `drop`, `width` each side of the middle.
void Curtain(LookMaker& m, float x0, float x1, float top, float drop, Color c) {
  // One call hangs a single curtain between x0 and x1; WindowFrame calls it once for each side.
  const int folds = 5;
  const float w = (x1 - x0) / folds;
  for (int i = 0; i < folds; ++i) {
    // Alternate folds sit at two depths, 0.03 to 0.09 and 0.07 to 0.13. They share 0.02 of depth
    // and each runs 0.01 into the next one's width, so no light shows between them.
    const float z = (i % 2 == 0) ? 0.06f : 0.1f;
    Block(m, {x0 + w * static_cast<float>(i), top - drop, z - 0.03f},
          {x0 + w * static_cast<float>(i + 1) + 0.01f, top, z + 0.03f}, c, kFabric, 0.015f);
  }
}

// A window's frame with a cross bar and its sill, on the wall at z = 0, the opening centred on the origin.
void Frame(LookMaker& m, float w, float h, Color c, Material mat) {
  const float t = 0.07f, hw = w * 0.5f, hh = h * 0.5f;
  // w and h are the clear opening, and the frame lies outside it. The top and bottom pieces take
  // the corners and the sides fit between them, so no two front faces cover each other there.
  Block(m, {-hw - t, -hh - t, 0}, {hw + t, -hh, 0.06f}, c, mat);
  Block(m, {-hw - t, hh, 0}, {hw + t, hh + t, 0.06f}, c, mat);
  Block(m, {-hw - t, -hh, 0}, {-hw, hh, 0.06f}, c, mat);
  Block(m, {hw, -hh, 0}, {hw + t, hh, 0.06f}, c, mat);
  Block(m, {-0.02f, -hh, 0}, {0.02f, hh, 0.04f}, c, mat);
  Block(m, {-hw, -0.02f, 0}, {hw, 0.02f, 0.04f}, c, mat);
  // The sill reaches 0.05 past the frame on each side and stands 0.16 out from the wall, against
  // 0.06 for the frame.
  Block(m, {-hw - 0.12f, -hh - t - 0.04f, 0}, {hw + 0.12f, -hh - t, 0.16f}, c, mat);
}

}  // namespace

Look Sofa() {
  LookMaker m;
  Seat(m, 2.3f, {0.45f, 0.10f, 0.12f, 1}, {0.52f, 0.14f, 0.15f, 1}, 3);
  return m.Make();
}

Look Armchair() {
  LookMaker m;
  Seat(m, 0.95f, {0.22f, 0.3f, 0.38f, 1}, {0.27f, 0.35f, 0.43f, 1}, 1);
  return m.Make();
}

Look CoffeeTable() {
  LookMaker m;
  Block(m, {-0.6f, 0.41f, -0.3f}, {0.6f, 0.45f, 0.3f}, kDarkWood, kWood, 0.01f);
  Legs(m, 0.56f, 0.26f, 0.41f, 0.05f, kDarkWood);
  // The shelf ends at 0.53, inside legs that span 0.51 to 0.56, so it seems to be joined to them.
  Block(m, {-0.53f, 0.12f, -0.23f}, {0.53f, 0.14f, 0.23f}, kDarkWood, kWood, 0.004f);
  // A magazine and a mug on the lower shelf.
  Block(m, {-0.4f, 0.14f, -0.12f}, {-0.12f, 0.155f, 0.1f}, {0.75f, 0.3f, 0.2f, 1});
  return m.Make();
}

Look TvStand() {
  LookMaker m;
  const Color body{0.2f, 0.14f, 0.1f, 1};
  Block(m, {-1, 0.06f, -0.25f}, {1, 0.6f, 0.23f}, body, kWood, 0.01f);
  for (const float x : {-0.95f, 0.9f})
    for (const float z : {-0.2f, 0.15f}) Block(m, {x, 0, z}, {x + 0.05f, 0.06f, z + 0.05f}, kIron, kMetal);
  // Two doors and an open middle shelf with the player's console.
  for (const float x : {-0.98f, 0.38f}) {
    Block(m, {x, 0.09f, 0.23f}, {x + 0.6f, 0.57f, 0.25f}, {0.26f, 0.18f, 0.12f, 1}, kWood, 0.005f);
    // The handles mirror each other towards the middle, so the offset depends on the side: the
    // left door gets -0.48 to -0.44 and the right one 0.44 to 0.48.
    Block(m, {x + (x < 0 ? 0.5f : 0.06f), 0.3f, 0.25f}, {x + (x < 0 ? 0.54f : 0.1f), 0.38f, 0.27f}, kSteel, kMetal,
          0.003f);
  }
  Block(m, {-0.36f, 0.1f, -0.2f}, {0.36f, 0.3f, 0.255f}, {0.08f, 0.06f, 0.05f, 1}, kWood, 0.002f);
  Block(m, {-0.2f, 0.1f, -0.1f}, {0.1f, 0.16f, 0.15f}, {0.1f, 0.1f, 0.11f, 1});
  Block(m, {-0.17f, 0.12f, 0.15f}, {-0.15f, 0.14f, 0.152f}, {0.3f, 0.6f, 1.0f, 1}, kPlain, 0, 1.0f);
  return m.Make();
}

Look Tv() {
  LookMaker m;
  Block(m, {-0.64f, 0.1f, -0.03f}, {0.64f, 0.84f, 0.03f}, {0.05f, 0.05f, 0.06f, 1}, kPlain, 0.01f);
  // The screen stands 0.006 in front of the case and is smaller than it, which leaves the case
  // showing as a bezel.
  Block(m, {-0.6f, 0.135f, 0.03f}, {0.6f, 0.805f, 0.036f}, {0.2f, 0.32f, 0.55f, 1}, kPlain, 0, 0.7f);
  Block(m, {-0.04f, 0, -0.02f}, {0.04f, 0.1f, 0.01f}, {0.05f, 0.05f, 0.06f, 1});
  Block(m, {-0.2f, 0, -0.1f}, {0.2f, 0.015f, 0.1f}, {0.05f, 0.05f, 0.06f, 1});
  return m.Make();
}

Look FloorLamp() {
  LookMaker m;
  // Lathe points are radius and height, turned about the y axis. Ending at radius 0 closes the top
  // of the foot.
  m.Add(kit::Lathe({{0.16f, 0}, {0.16f, 0.02f}, {0.06f, 0.04f}, {0, 0.04f}}, 20), kIron, kMetal);
  Post(m, {0, 0.03f, 0}, 0.014f, 1.45f, kIron);
  // Neither end of this profile reaches radius 0, so the shade is open above and below. It starts
  // at 1.4 while the post ends at 1.48, which hides the post's top.
  m.Add(kit::Lathe({{0.22f, 1.4f}, {0.13f, 1.72f}}, 24), {1.0f, 0.88f, 0.65f, 1}, kFabric, 0.6f);
  return m.Make();
}

Look Bookcase() {
  LookMaker m;
  const Color wood = kPaleWood;
  Block(m, {-0.8f, 0, -0.2f}, {-0.77f, 1.02f, 0.2f}, wood, kWood, 0.004f);
  Block(m, {0.77f, 0, -0.2f}, {0.8f, 1.02f, 0.2f}, wood, kWood, 0.004f);
  Block(m, {-0.8f, 1.02f, -0.2f}, {0.8f, 1.05f, 0.21f}, wood, kWood, 0.005f);
  Block(m, {-0.77f, 0, -0.2f}, {0.77f, 0.08f, 0.2f}, wood, kWood, 0.004f);
  Block(m, {-0.77f, 0.5f, -0.2f}, {0.77f, 0.53f, 0.2f}, wood, kWood, 0.004f);
  // The front of this back panel, z = -0.18, is the `back` given to Books below; move them
  // together or the books float or sink in.
  Block(m, {-0.77f, 0.08f, -0.2f}, {0.77f, 1.02f, -0.18f}, {0.3f, 0.22f, 0.14f, 1}, kWood, 0);
  Books(m, -0.76f, 0.76f, 0.08f, -0.18f, 1);
  // This row stops at 0.3 to leave room for the lying books from 0.36, even with the overrun Books
  // allows. Its different seed keeps it from repeating the row below.
  Books(m, -0.76f, 0.3f, 0.53f, -0.18f, 40);
  // Books lying on their side at the right of the middle shelf, and two at the end of the top.
  for (int i = 0; i < 4; ++i)
    Block(m, {0.36f, 0.53f + 0.04f * static_cast<float>(i), -0.16f},
          {0.72f - 0.03f * static_cast<float>(i % 2), 0.57f + 0.04f * static_cast<float>(i), 0.1f},
          i % 2 ? Color{0.12f, 0.25f, 0.45f, 1} : Color{0.7f, 0.6f, 0.35f, 1}, kPlain, 0.003f);
  Block(m, {0.45f, 1.05f, -0.15f}, {0.75f, 1.09f, 0.07f}, {0.55f, 0.12f, 0.1f, 1}, kPlain, 0.003f);
  // A small plant at the left end.
  m.Add(kit::Moved(kit::Lathe({{0.05f, 0}, {0.07f, 0.12f}}, 14), {-0.6f, 1.05f, 0}), {0.6f, 0.3f, 0.2f, 1});
  // The leaves begin at 0.1, below the pot's rim at 0.12, so they grow out of it; both parts need
  // the same offset.
  m.Add(kit::Moved(kit::Lathe({{0.0f, 0.1f}, {0.11f, 0.16f}, {0.08f, 0.27f}, {0, 0.3f}}, 10), {-0.6f, 1.05f, 0}),
        {0.15f, 0.35f, 0.15f, 1}, Material{Surface::Leaves, 0.3f, 0.9f});
  return m.Make();
}

Look Rug() {
  LookMaker m;
  Block(m, {-1.3f, 0, -0.9f}, {1.3f, 0.01f, 0.9f}, {0.5f, 0.22f, 0.16f, 1}, Material{Surface::Rug, 2.6f, 0.95f},
        0.003f);
  // The inner field tops out at 0.012 against the border's 0.01, so the two surfaces never share a
  // plane.
  Block(m, {-1.1f, 0.002f, -0.7f}, {1.1f, 0.012f, 0.7f}, {0.62f, 0.42f, 0.28f, 1}, Material{Surface::Rug, 2.2f, 0.95f},
        0.003f);
  return m.Make();
}

Look WindowFrame(float width, float height) {
  LookMaker m;
  Frame(m, width, height, kWhite, Material{Surface::Plain, 1, 0.45f});  // painted: no grain on white
  // The rod hangs 0.3 above the opening. The curtains start 0.02 under it and drop height + 0.56,
  // so they end 0.28 below the opening: for a height of 1.2 they run from 0.88 down to -0.88.
  const float hw = width * 0.5f, top = height * 0.5f + 0.3f;
  m.Add(kit::Sweep({{-hw - 0.5f, top, 0.1f}, {hw + 0.5f, top, 0.1f}}, 0.015f, 8, false), kIron, kMetal);
  Curtain(m, -hw - 0.5f, -hw + 0.05f, top - 0.02f, height + 0.56f, {0.38f, 0.2f, 0.3f, 1});
  Curtain(m, hw - 0.05f, hw + 0.5f, top - 0.02f, height + 0.56f, {0.38f, 0.2f, 0.3f, 1});
  return m.Make();
}

Look Picture(Color canvas, float width, float height) {
  LookMaker m;
  const float hw = width * 0.5f, hh = height * 0.5f, t = 0.05f;
  Block(m, {-hw, -hh, 0}, {hw, hh, 0.02f}, canvas, kPlain, 0, 0.1f);
  // A hill and a moon, painted a little proud of the canvas.
  Block(m, {-hw, -hh, 0.02f}, {hw, -hh * 0.3f, 0.025f}, {canvas.r * 0.5f, canvas.g * 0.7f, canvas.b * 0.5f, 1}, kPlain,
        0, 0.1f);
  // A cylinder stands along y, so the 90 degree turn about x lays it flat against the canvas as a
  // disc. Its size follows the height: at 0.6 high the radius is 0.066 and the centre 0.135 above
  // the middle.
  m.Add(kit::Moved(kit::Cylinder(hh * 0.22f, 0.006f, 16), {hw * 0.45f, hh * 0.45f, 0.02f}, {90, 0, 0}),
        {0.95f, 0.9f, 0.7f, 1}, kPlain, 0.2f);
  const Color gilt{0.55f, 0.42f, 0.2f, 1};
  // The frame lies outside the canvas, so the whole picture is 0.1 wider and higher than the sizes
  // passed in.
  Block(m, {-hw - t, -hh - t, 0}, {hw + t, -hh, 0.04f}, gilt, kMetal);
  Block(m, {-hw - t, hh, 0}, {hw + t, hh + t, 0.04f}, gilt, kMetal);
  Block(m, {-hw - t, -hh, 0}, {-hw, hh, 0.04f}, gilt, kMetal);
  Block(m, {hw, -hh, 0}, {hw + t, hh, 0.04f}, gilt, kMetal);
  return m.Make();
}

Look Bed() {
  // 1.6 m wide, 2.1 m long; the head at -z, the foot (its front) at +z.
  LookMaker m;
  Block(m, {-0.8f, 0.12f, -1.0f}, {0.8f, 0.34f, 1.05f}, kDarkWood, kWood, 0.01f);
  Legs(m, 0.8f, 1.05f, 0.12f, 0.07f, kDarkWood);
  Block(m, {-0.85f, 0, -1.05f}, {0.85f, 1.05f, -0.99f}, kDarkWood, kWood, 0.02f);
  Block(m, {-0.85f, 0, 1.01f}, {0.85f, 0.5f, 1.07f}, kDarkWood, kWood, 0.02f);
  Block(m, {-0.78f, 0.34f, -0.98f}, {0.78f, 0.54f, 1.0f}, {0.9f, 0.9f, 0.88f, 1}, kFabric, 0.04f);
  for (const float x : {-0.7f, 0.05f})
    Block(m, {x, 0.54f, -0.95f}, {x + 0.65f, 0.68f, -0.58f}, {0.95f, 0.95f, 0.92f, 1}, kFabric, 0.06f);
  // The quilt thrown over the lower two thirds, hanging over the sides.
  Block(m, {-0.83f, 0.3f, -0.45f}, {0.83f, 0.6f, 1.01f}, {0.25f, 0.3f, 0.5f, 1}, kFabric, 0.04f);
  // The band is 0.005 larger than the quilt at the sides and on top, so it shows as a stripe over
  // it.
  Block(m, {-0.835f, 0.45f, -0.1f}, {0.835f, 0.605f, 0.05f}, {0.7f, 0.6f, 0.3f, 1}, kFabric, 0.02f);
  return m.Make();
}

Look Nightstand() {
  LookMaker m;
  Block(m, {-0.23f, 0.06f, -0.2f}, {0.23f, 0.55f, 0.2f}, kDarkWood, kWood, 0.01f);
  Legs(m, 0.22f, 0.19f, 0.06f, 0.04f, kDarkWood);
  Block(m, {-0.2f, 0.33f, 0.2f}, {0.2f, 0.51f, 0.22f}, {0.42f, 0.28f, 0.18f, 1}, kWood, 0.005f);
  // Turned to point out of the drawer and centred on its front: halfway between 0.33 and 0.51 is
  // 0.42.
  m.Add(kit::Moved(kit::Cylinder(0.015f, 0.02f, 10), {0, 0.42f, 0.22f}, {90, 0, 0}), kSteel, kMetal);
  return m.Make();
}

Look BedsideLamp() {
  LookMaker m;
  m.Add(kit::Lathe({{0.0f, 0}, {0.07f, 0}, {0.08f, 0.06f}, {0.05f, 0.16f}, {0.012f, 0.2f}, {0.012f, 0.24f}, {0, 0.24f}},
                   16),
        {0.5f, 0.55f, 0.6f, 1}, kPlain);
  // The shade starts at 0.2 and the stem ends at 0.24, so the stem's end is hidden inside.
  m.Add(kit::Lathe({{0.15f, 0.2f}, {0.09f, 0.4f}}, 20), {1.0f, 0.85f, 0.6f, 1}, kFabric, 0.6f);
  return m.Make();
}

Look Wardrobe() {
  LookMaker m;
  Block(m, {-0.6f, 0.08f, -0.3f}, {0.6f, 1.95f, 0.28f}, kDarkWood, kWood, 0.01f);
  Block(m, {-0.62f, 1.95f, -0.3f}, {0.62f, 2.02f, 0.31f}, kDarkWood, kWood, 0.01f);
  Block(m, {-0.6f, 0, -0.28f}, {0.6f, 0.08f, 0.26f}, {0.2f, 0.13f, 0.08f, 1}, kWood, 0.005f);
  // Each door is 0.585 wide, which leaves a gap of 0.01 at the middle, from -0.005 to 0.005.
  for (const float x : {-0.59f, 0.005f}) {
    Block(m, {x, 0.1f, 0.28f}, {x + 0.585f, 1.93f, 0.3f}, {0.42f, 0.28f, 0.17f, 1}, kWood, 0.006f);
    Block(m, {x + 0.06f, 0.3f, 0.3f}, {x + 0.525f, 1.73f, 0.305f}, {0.38f, 0.25f, 0.15f, 1}, kWood, 0.003f);
  }
  for (const float x : {-0.05f, 0.035f}) Block(m, {x, 0.95f, 0.3f}, {x + 0.015f, 1.15f, 0.33f}, kSteel, kMetal, 0.004f);
  return m.Make();
}

// The door leaf is a box centred on itself, so it is placed by its middle: half its 0.86 width,
// 0.43, from the hinge along the direction it points. Turning +x by -100 degrees about y gives
// (-sin 10, 0, cos 10), the direction in the offset, so the angle has to be changed in both
// places.
Look Closet() {
  // 2 m wide and a metre deep behind a framed opening; the door stands open, so from the room a
  // player sees the rail of clothes, the shelves and the boxes inside.
  LookMaker m;
  const Color inside{0.7f, 0.66f, 0.58f, 1};
  const Color frame{0.85f, 0.84f, 0.8f, 1};
  Block(m, {-1.0f, 0, -0.5f}, {1.0f, 2.3f, -0.46f}, inside, kWood, 0);
  for (const float x : {-1.0f, 0.96f}) Block(m, {x, 0, -0.5f}, {x + 0.04f, 2.3f, 0.46f}, inside, kWood, 0);
  Block(m, {-1.0f, 2.2f, -0.5f}, {1.0f, 2.3f, 0.46f}, inside, kWood, 0);
  Block(m, {-0.96f, 0, -0.46f}, {0.96f, 0.02f, 0.46f}, {0.45f, 0.35f, 0.25f, 1}, Material{Surface::WoodPlanks, 1, 0.7f},
        0);
  // The frame round the opening.
  Block(m, {-1.05f, 0, 0.46f}, {-0.88f, 2.3f, 0.52f}, frame, kWood, 0.01f);
  Block(m, {0.88f, 0, 0.46f}, {1.05f, 2.3f, 0.52f}, frame, kWood, 0.01f);
  Block(m, {-1.05f, 2.05f, 0.46f}, {1.05f, 2.3f, 0.52f}, frame, kWood, 0.01f);
  // The rail and what hangs on it.
  m.Add(kit::Sweep({{-0.92f, 1.8f, 0.0f}, {0.92f, 1.8f, 0.0f}}, 0.014f, 8, false), kSteel, kMetal);
  static const std::vector<Color> kClothes{{0.15f, 0.2f, 0.35f, 1}, {0.6f, 0.15f, 0.15f, 1}, {0.8f, 0.78f, 0.7f, 1},
                                           {0.2f, 0.35f, 0.25f, 1}, {0.35f, 0.3f, 0.28f, 1}, {0.75f, 0.55f, 0.25f, 1}};
  // Eleven garments 0.11 apart run from -0.85 to 0.25, which leaves the right of the rail bare.
  // Lengths lie between 0.65 and 1.1, so the lowest hem stays at about 0.68, well above the shoes.
  for (int i = 0; i < 11; ++i) {
    const float x = -0.85f + 0.11f * static_cast<float>(i);
    const float length = 0.65f + 0.45f * Wobble(i + 20);
    Block(m, {x - 0.025f, 1.78f - length, -0.25f}, {x + 0.025f, 1.76f, 0.25f}, Pick(kClothes, i * 7 + 2), kFabric,
          0.02f);
    // The shoulders use the same colour index as the garment so that they match. With six colours,
    // i * 7 + 2 moves on one entry each time, so neighbours differ.
    Block(m, {x - 0.03f, 1.72f, -0.2f}, {x + 0.03f, 1.79f, 0.2f}, Pick(kClothes, i * 7 + 2), kFabric, 0.02f);
  }
  // The shelf over the rail, with boxes on it, and shoes on the floor.
  Block(m, {-0.96f, 1.98f, -0.46f}, {0.96f, 2.0f, 0.3f}, inside, kWood, 0.003f);
  const Color card{0.62f, 0.48f, 0.3f, 1};
  // Box tops step down from 2.16 to 2.13 and 2.10, all under the closet's ceiling at 2.2.
  for (int i = 0; i < 3; ++i) {
    const float x = -0.85f + 0.6f * static_cast<float>(i);
    Block(m, {x, 2.0f, -0.4f}, {x + 0.45f, 2.16f - 0.03f * static_cast<float>(i), 0.2f},
          i == 1 ? Color{0.8f, 0.78f, 0.74f, 1} : card, kPlain, 0.005f);
  }
  for (int i = 0; i < 4; ++i) {
    const float x = -0.8f + 0.35f * static_cast<float>(i);
    for (const float dx : {0.0f, 0.12f})
      Block(m, {x + dx, 0.02f, 0.05f}, {x + dx + 0.09f, 0.1f, 0.33f}, i % 2 ? kIron : Color{0.4f, 0.22f, 0.12f, 1},
            kPlain, 0.02f);
  }
  // The door, swung open into the room on its hinges at the left.
  m.Add(kit::Moved(kit::BevelBox({0.86f, 2.02f, 0.04f}, 0.008f),
                   glm::vec3(-0.9f, 1.02f, 0.52f) +
                       0.43f * glm::vec3(-std::sin(glm::radians(10.0f)), 0, std::cos(glm::radians(10.0f))),
                   {0, -100, 0}),
        frame, kWood);
  return m.Make();
}

namespace {

// A painted cabinet door in the xy plane from `lo` to `hi`, its face at z = `face`: a flat panel
// inside a raised frame of stiles and rails, so the paint shows its joinery instead of a grain.
void CabinetDoor(LookMaker& m, glm::vec2 lo, glm::vec2 hi, float face, Color c) {
  const Material paint{Surface::Plain, 1, 0.45f};
  // A door must be more than twice this in both directions, or its opposite rails would meet.
  const float rail = 0.06f;
  const Color panel{c.r * 0.94f, c.g * 0.94f, c.b * 0.94f, 1};
  Block(m, {lo.x, lo.y, face}, {hi.x, hi.y, face + 0.012f}, panel, paint, 0.002f);
  for (const float x : {lo.x, hi.x - rail})
    Block(m, {x, lo.y, face + 0.012f}, {x + rail, hi.y, face + 0.024f}, c, paint, 0.004f);
  // The rails fit between the stiles rather than crossing them, so their faces don't coincide at
  // the corners.
  for (const float y : {lo.y, hi.y - rail})
    Block(m, {lo.x + rail, y, face + 0.012f}, {hi.x - rail, y + rail, face + 0.024f}, c, paint, 0.004f);
}

}  // namespace

Look KitchenCorner() {
  LookMaker m;
  const Color front{0.75f, 0.78f, 0.72f, 1};
  const Material carcass{Surface::Plain, 1, 0.5f};
  Block(m, {-1.8f, 0, -0.3f}, {1.1f, 0.1f, 0.26f}, {0.15f, 0.15f, 0.15f, 1}, kPlain, 0);
  Block(m, {-1.8f, 0.1f, -0.31f}, {1.1f, 0.86f, 0.27f}, front, carcass, 0.005f);
  // Five columns at a pitch of 0.576 with doors 0.56 wide leave gaps of 0.016. The last door ends
  // at 1.084, just inside the carcass edge at 1.1; a sixth would run into the fridge.
  for (int i = 0; i < 5; ++i) {
    const float x = -1.78f + 0.576f * static_cast<float>(i);
    CabinetDoor(m, {x, 0.13f}, {x + 0.56f, 0.84f}, 0.27f, front);
    // A CabinetDoor is 0.024 thick, so handles begin that far in front of its face: 0.27 + 0.024 =
    // 0.294 here, and 0.024 for the wall cupboards.
    Block(m, {x + 0.24f, 0.74f, 0.294f}, {x + 0.32f, 0.76f, 0.314f}, kSteel, kMetal, 0.003f);
    Block(m, {x, 1.45f, -0.31f}, {x + 0.56f, 2.15f, 0.0f}, front, carcass, 0.006f);
    CabinetDoor(m, {x + 0.005f, 1.455f}, {x + 0.555f, 2.145f}, 0.0f, front);
    Block(m, {x + 0.24f, 1.52f, 0.024f}, {x + 0.32f, 1.54f, 0.044f}, kSteel, kMetal, 0.003f);
  }
  Block(m, {-1.82f, 0.86f, -0.31f}, {1.12f, 0.9f, 0.31f}, {0.3f, 0.28f, 0.26f, 1}, Material{Surface::Tiles, 0.3f, 0.4f},
        0.004f);
  Block(m, {-1.0f, 0.9f, -0.22f}, {-0.45f, 0.905f, 0.2f}, kSteel, kMetal, 0.002f);
  // The tap's path is drawn from its own foot and then moved behind the sink. It reaches 0.16
  // forward, from z = -0.27 to -0.11, so the spout ends over the sink.
  m.Add(kit::Moved(kit::Sweep({{0, 0, 0}, {0, 0.25f, 0}, {0, 0.3f, 0.05f}, {0, 0.28f, 0.16f}}, 0.012f, 8, false),
                   {-0.72f, 0.9f, -0.27f}),
        kSteel, kMetal);
  for (const float x : {0.35f, 0.65f})
    for (const float z : {-0.12f, 0.12f}) Post(m, {x, 0.9f, z}, 0.09f, 0.01f, kIron);
  // The fridge at the right end.
  Block(m, {1.12f, 0, -0.31f}, {1.8f, 1.85f, 0.31f}, {0.9f, 0.9f, 0.92f, 1}, kMetal, 0.02f);
  Block(m, {1.14f, 1.2f, 0.31f}, {1.78f, 1.21f, 0.32f}, {0.6f, 0.6f, 0.62f, 1}, kMetal, 0);
  Block(m, {1.18f, 0.8f, 0.31f}, {1.21f, 1.6f, 0.35f}, kSteel, kMetal, 0.005f);
  return m.Make();
}

Look DoorFrame(float width, float height) {
  LookMaker m;
  // `width` and `height` are the clear opening; the jambs and the head are added outside it. `d`
  // is half the depth, so the frame stands out equally on both sides of z = 0.
  const float hw = width * 0.5f, t = 0.08f, d = 0.14f;
  const Color c = kWhite;
  Block(m, {-hw - t, 0, -d}, {-hw, height, d}, c, kWood, 0.01f);
  Block(m, {hw, 0, -d}, {hw + t, height, d}, c, kWood, 0.01f);
  Block(m, {-hw - t, height, -d}, {hw + t, height + t, d}, c, kWood, 0.01f);
  // Two hinge barrels on the left jamb, one set from the floor and one from the top, so they
  // follow the door's height.
  for (const float y : {0.25f, height - 0.3f})
    m.Add(kit::Moved(kit::Cylinder(0.012f, 0.1f, 8), {-hw + 0.005f, y, 0}), {0.7f, 0.6f, 0.35f, 1}, kMetal);
  return m.Make();
}

Look Crate() {
  LookMaker m;
  const Color wood{0.5f, 0.4f, 0.26f, 1};
  // The inner box is 0.02 smaller on every side than the slats, which therefore stand proud of it.
  Block(m, {-0.48f, 0.02f, -0.48f}, {0.48f, 0.98f, 0.48f}, {0.35f, 0.28f, 0.18f, 1}, kWood, 0.01f);
  for (const float y : {0.0f, 0.45f, 0.9f}) Block(m, {-0.5f, y, -0.5f}, {0.5f, y + 0.1f, 0.5f}, wood, kWood, 0.01f);
  for (const float x : {-0.5f, 0.4f})
    for (const float z : {-0.5f, 0.4f}) Block(m, {x, 0, z}, {x + 0.1f, 1.0f, z + 0.1f}, wood, kWood, 0.01f);
  return m.Make();
}

Look Workbench() {
  LookMaker m;
  Block(m, {-1.5f, 0.84f, -0.4f}, {1.5f, 0.9f, 0.4f}, {0.45f, 0.35f, 0.22f, 1}, kWood, 0.01f);
  Legs(m, 1.45f, 0.38f, 0.84f, 0.07f, {0.3f, 0.3f, 0.32f, 1}, kMetal);
  Block(m, {-1.4f, 0.2f, -0.35f}, {1.4f, 0.23f, 0.35f}, {0.45f, 0.35f, 0.22f, 1}, kWood, 0.005f);
  Block(m, {1.0f, 0.9f, 0.1f}, {1.3f, 1.02f, 0.4f}, {0.25f, 0.35f, 0.55f, 1}, kMetal, 0.01f);
  Block(m, {-0.9f, 0.9f, -0.2f}, {-0.4f, 1.1f, 0.1f}, {0.7f, 0.15f, 0.1f, 1}, kMetal, 0.01f);
  // The tool board stands on the back edge of the bench top, and its front at z = -0.37 is where
  // the tools below begin.
  Block(m, {-1.5f, 0.9f, -0.4f}, {1.5f, 1.9f, -0.37f}, {0.5f, 0.42f, 0.3f, 1}, kWood, 0);
  for (int i = 0; i < 6; ++i)
    Block(m, {-1.2f + 0.4f * static_cast<float>(i), 1.3f, -0.37f},
          {-1.17f + 0.4f * static_cast<float>(i), 1.6f, -0.34f}, kIron, kMetal, 0.003f);
  return m.Make();
}

Look ChainAndBoards(float width) {
  // Two boards nailed across the door and a chain hung from a padlock: nobody gets out this way.
  LookMaker m;
  const Color board{0.66f, 0.52f, 0.34f, 1};
  // Each board is 0.2 longer than the door is wide, so it reaches past both edges even when
  // tilted. The different tilts, 12 and -9 degrees, keep the pair from looking regular.
  m.Add(kit::Moved(kit::BevelBox({width + 0.2f, 0.16f, 0.03f}, 0.005f), {0, 1.45f, 0}, {0, 0, 12}), board,
        Material{Surface::WoodPlanks, 1, 0.8f});
  m.Add(kit::Moved(kit::BevelBox({width + 0.2f, 0.16f, 0.03f}, 0.005f), {0, 0.35f, 0}, {0, 0, -9}), board,
        Material{Surface::WoodPlanks, 1, 0.8f});
  for (int i = 0; i < 8; ++i) {
    // Dividing by 7, one less than the eight links, puts the first and last at 0.42 of the width
    // either side of the middle; change the two numbers together.
    const float x = -width * 0.42f + width * 0.84f * static_cast<float>(i) / 7.0f;
    // Half a sine wave makes the sag: the ends hang at 0.8 and the two middle links at about 0.62,
    // level with the top of the padlock.
    const float y = 0.8f - 0.18f * std::sin(3.14159f * static_cast<float>(i) / 7.0f);
    m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.025f, 10), 0.007f, 6, true), {x, y, 0.03f},
                     {i % 2 ? 0.0f : 90.0f, 0, 90}),
          kSteel, kMetal, 0.1f);
  }
  Block(m, {-0.06f, 0.5f, 0.02f}, {0.06f, 0.62f, 0.06f}, {0.92f, 0.72f, 0.28f, 1}, kMetal, 0.01f, 0.2f);
  // The shackle ring is centred at 0.64 with a radius of 0.035, so its lower part runs into the
  // lock body, whose top is at 0.62.
  m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.035f, 12), 0.008f, 6, true), {0, 0.64f, 0.04f}, {90, 0, 0}), kSteel,
        kMetal, 0.1f);
  return m.Make();
}

}  // namespace props
