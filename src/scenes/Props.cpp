/*
 * Builds the game's props out of simple solids and puts them on game objects. Each recipe adds
 * meshes to a LookMaker, which merges those of the same colour, surface and glow into one piece;
 * Make then turns the whole, measures it and moves its centre to the origin. Dress takes the
 * finished Look and gives the object a renderer for the first piece and a child for each further
 * one. The order of the Add calls therefore matters, as the first decides which piece the object
 * itself draws. Recipes work in metres and may use any origin, since Make recentres them.
 */
#include "scenes/Props.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/render/model/ModelKit.h"

namespace props {

namespace {

namespace kit = engine::kit;
using engine::Color;
using engine::Material;
using engine::Surface;

constexpr Color kBrass{0.92f, 0.72f, 0.28f, 1};
constexpr Color kSteel{0.62f, 0.64f, 0.68f, 1};
constexpr Color kBlackPlastic{0.16f, 0.16f, 0.18f, 1};
constexpr Material kMetal{Surface::Metal, 0.5f, 0.35f};
constexpr Material kFabric{Surface::Fabric, 0.5f, 0.9f};
constexpr Material kPlain{};

kit::Bounds Union(kit::Bounds a, const kit::Bounds& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// A U of tube: two legs of `height` up from y = 0, `width` apart, joined by a half circle.
std::vector<glm::vec3> Arch(float width, float height, int steps) {
  const float r = width * 0.5f;
  std::vector<glm::vec3> path;
  // With no height the half circle itself begins and ends at y = 0, so the leg points would only
  // repeat its ends. Arch(0.13, 0.07, 10) gives 13 points, two feet and eleven on the arc;
  // Arch(0.1, 0, 8) gives just the nine of the arc.
  if (height > 0) path.push_back({-r, 0, 0});
  for (int i = 0; i <= steps; ++i) {
    // The angle falls from pi to 0, so the arc runs from the left leg to the right one and the
    // path never doubles back. `steps` is divided by and must be at least 1.
    const float a = 3.14159265f * (1.0f - static_cast<float>(i) / static_cast<float>(steps));
    path.push_back({r * std::cos(a), height + r * std::sin(a), 0});
  }
  if (height > 0) path.push_back({r, 0, 0});
  return path;
}

}  // namespace

// Finds the bucket by exact equality of colour, surface and emission. The material's other values
// aren't compared, so a mesh that joins a bucket takes those of the first mesh in it. The remote's
// twelve keypad keys share one bucket, which leaves that look with four pieces: body, power key,
// keypad and ring.
LookMaker& LookMaker::Add(engine::ShapeMesh mesh, Color color, Material material, float emission) {
  for (Bucket& b : buckets_)
    if (b.color == color && b.material.surface == material.surface && b.emission == emission) {
      kit::Merge(b.mesh, mesh);
      return *this;
    }
  buckets_.push_back({std::move(mesh), color, material, emission});
  return *this;
}

Look LookMaker::Make(glm::vec3 eulerDegrees) const {
  std::vector<engine::ShapeMesh> turned;
  // Starts inside out, so the first union takes over that piece's bounds whole. With nothing added
  // they would stay that way, so a recipe has to call Add before Make.
  kit::Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
  for (const Bucket& b : buckets_) {
    // Turned before measuring, because the size is that of an axis-aligned box: a long prop turned
    // by 90 degrees has its length on another axis. Bounds taken first would fit the unturned
    // shape.
    turned.push_back(kit::Moved(b.mesh, glm::vec3(0.0f), eulerDegrees));
    all = Union(all, kit::BoundsOf(turned.back()));
  }
  Look look;
  look.size = all.Size();
  look.centre = all.Centre();
  for (std::size_t i = 0; i < buckets_.size(); ++i) {
    const Bucket& b = buckets_[i];
    // All pieces move by the one common centre, not each by its own, which keeps them in place
    // against one another. The buckets aren't changed, so Make can be called again with another
    // turn.
    look.pieces.push_back({std::make_shared<const engine::ShapeMesh>(kit::Moved(turned[i], -all.Centre())), b.color,
                           b.material, b.emission});
  }
  return look;
}

void Dress(engine::GameObject& object, const Look& look, float emission) {
  const auto paint = [&look, emission](engine::MeshRenderer& m, const Piece& piece) {
    m.model = piece.mesh;
    m.size = look.size;
    m.color = piece.color;
    m.material = piece.material;
    // A negative `emission`, the default, keeps the piece's own glow; any other value is a floor
    // that raises dim pieces and never darkens bright ones. Dressing the torch with 0.5 lifts its
    // body from 0.2 to 0.5 and leaves the lens at 0.9.
    m.emission = emission >= 0 ? std::max(emission, piece.emission) : piece.emission;
  };
  for (std::size_t i = 0; i < look.pieces.size(); ++i) {
    if (i == 0) {
      auto* mesh = object.GetComponent<engine::MeshRenderer>();
      if (!mesh) mesh = &object.AddComponent<engine::MeshRenderer>();
      paint(*mesh, look.pieces[0]);
      continue;
    }
    // Numbered from 1, since piece 0 is on the object itself. Children are created on every call
    // without looking for earlier ones, so dressing the same object twice would leave both sets on
    // it.
    engine::GameObject& detail = object.engine().CreateObject(object.name + "Detail" + std::to_string(i), &object);
    detail.AddComponent<engine::MeshRenderer>([&](engine::MeshRenderer& m) { paint(m, look.pieces[i]); });
  }
  // Setting the size is enough to fit the box because Make has centred the look on the object's
  // origin. An object without a collider isn't given one.
  if (auto* box = object.GetComponent<engine::BoxCollider>()) box->size = look.size;
}

Look Remote() {
  // 20 cm long, buttons up; a red power key and a pale keypad that catch the TV's light.
  LookMaker m;
  m.Add(kit::BevelBox({0.2f, 0.024f, 0.052f}, 0.008f), {0.2f, 0.2f, 0.23f, 1});
  m.Add(kit::Moved(kit::Cylinder(0.007f, 0.006f, 10), {0.08f, 0.01f, 0.0f}), {0.95f, 0.15f, 0.12f, 1}, kPlain, 0.7f);
  LookMaker& keys = m;
  // Four rows along x from -0.07 to -0.013 and three columns along z from -0.015 to 0.015. Each
  // key is centred at y = 0.013 and 8 mm high, so its lower 3 mm are sunk in the body, whose top
  // is at 0.012, and no gap shows beneath.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 3; ++col)
      keys.Add(
          kit::Moved(kit::BevelBox({0.011f, 0.008f, 0.011f}, 0.002f),
                     {-0.07f + 0.019f * static_cast<float>(row), 0.013f, -0.015f + 0.015f * static_cast<float>(col)}),
          {0.8f, 0.82f, 0.85f, 1}, kPlain, 0.35f);
  m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.011f, 16), 0.0025f, 6, true), {0.035f, 0.013f, 0}),
        {0.3f, 0.55f, 0.95f, 1}, kPlain, 0.5f);
  return m.Make();
}

Look Key() {
  // An old door key, 14 cm: a round bow, a shaft and a toothed bit, lying flat.
  LookMaker m;
  m.Add(kit::Moved(kit::Sweep(kit::CirclePath(0.022f, 20), 0.006f, 8, true), {-0.045f, 0, 0}), kBrass, kMetal, 0.25f);
  m.Add(kit::Moved(kit::Cylinder(0.0055f, 0.1f, 10), {-0.022f, 0, 0}, {0, 0, -90}), kBrass, kMetal, 0.25f);
  // The outline is drawn in x and y with its teeth towards +y, then turned 90 degrees about x so
  // that they point along +z and the bit lies flat. Bow, shaft and bit share colour, surface and
  // glow, so the key is a single piece and Dress adds no children.
  m.Add(kit::Moved(kit::Extrude({{0, 0},
                                 {0.028f, 0},
                                 {0.028f, 0.012f},
                                 {0.02f, 0.012f},
                                 {0.02f, 0.022f},
                                 {0.012f, 0.022f},
                                 {0.012f, 0.012f},
                                 {0, 0.012f}},
                                0.008f),
                   {0.05f, 0, -0.004f}, {90, 0, 0}),
        kBrass, kMetal, 0.25f);
  return m.Make();
}

Look Padlock() {
  // A brass body under a steel shackle, with its keyhole on the front (-z, to the living room).
  LookMaker m;
  m.Add(kit::BevelBox({0.2f, 0.19f, 0.08f}, 0.02f), kBrass, kMetal, 0.2f);
  // The legs start at y = 0.09 while the body reaches 0.095, so they are sunk 5 mm and meet the
  // brass without a gap.
  m.Add(kit::Moved(kit::Sweep(Arch(0.13f, 0.07f, 10), 0.016f, 10, false), {0, 0.09f, 0}), kSteel, kMetal, 0.15f);
  m.Add(kit::Moved(kit::Cylinder(0.014f, 0.01f, 12), {0, 0.01f, -0.036f}, {90, 0, 0}), {0.08f, 0.06f, 0.04f, 1});
  return m.Make();
}

Look Diary() {
  // A hardback diary lying closed: a dark red cover, cream pages and a brass clasp.
  LookMaker m;
  m.Add(kit::BevelBox({0.16f, 0.012f, 0.22f}, 0.003f), {0.55f, 0.1f, 0.12f, 1}, kFabric);
  m.Add(kit::Moved(kit::BevelBox({0.16f, 0.012f, 0.22f}, 0.003f), {0, 0.032f, 0}), {0.55f, 0.1f, 0.12f, 1}, kFabric);
  // The pages span y = 0.005 to 0.027 and reach 1 mm into each cover, whose inner faces are at
  // 0.006 and 0.026. Shifted by 4 mm, they stop 9 mm short of the covers on the -x side and 1 mm
  // short at the clasp.
  m.Add(kit::Moved(kit::BevelBox({0.15f, 0.022f, 0.208f}, 0.001f), {0.004f, 0.016f, 0}), {0.92f, 0.88f, 0.74f, 1});
  m.Add(kit::Moved(kit::BevelBox({0.025f, 0.046f, 0.03f}, 0.003f), {0.078f, 0.016f, 0}), kBrass, kMetal, 0.3f);
  return m.Make();
}

Look MatchBox() {
  // The red sleeve with a brown striker, the white drawer pushed out and matches in it.
  LookMaker m;
  m.Add(kit::BevelBox({0.1f, 0.03f, 0.06f}, 0.002f), {0.85f, 0.2f, 0.12f, 1});
  m.Add(kit::Moved(kit::BevelBox({0.1f, 0.03f, 0.004f}, 0.001f), {0, 0, 0.031f}), {0.35f, 0.22f, 0.12f, 1});
  // Only the outer part of the drawer is made: it runs from x = 0.0375, just inside the sleeve's
  // end at 0.05, to 0.0825.
  m.Add(kit::Moved(kit::BevelBox({0.045f, 0.026f, 0.056f}, 0.001f), {0.06f, 0, 0}), {0.93f, 0.92f, 0.88f, 1});
  for (int i = 0; i < 4; ++i) {
    const float z = -0.018f + 0.012f * static_cast<float>(i);
    m.Add(kit::Moved(kit::BevelBox({0.05f, 0.004f, 0.004f}, 0), {0.06f, 0.01f, z}), {0.9f, 0.8f, 0.55f, 1});
    m.Add(kit::Moved(kit::BevelBox({0.008f, 0.007f, 0.007f}, 0.002f), {0.086f, 0.01f, z}), {0.8f, 0.1f, 0.08f, 1});
  }
  return m.Make();
}

Look FuelCan() {
  // A red jerry can: ribbed body, a handle on top and a spout with its cap.
  LookMaker m;
  const Color red{0.78f, 0.1f, 0.08f, 1};
  m.Add(kit::BevelBox({0.12f, 0.3f, 0.22f}, 0.02f), red, kMetal);
  // 8 mm thicker than the body, so the rib stands out 4 mm on either side.
  m.Add(kit::Moved(kit::BevelBox({0.128f, 0.2f, 0.03f}, 0.01f), {0, -0.01f, 0}), red, kMetal);
  m.Add(kit::Moved(kit::Sweep(Arch(0.1f, 0.0f, 8), 0.012f, 8, false), {0, 0.15f, -0.03f}, {0, 90, 0}), red, kMetal);
  m.Add(kit::Moved(kit::Cylinder(0.018f, 0.05f, 12), {0, 0.14f, 0.08f}, {30, 0, 0}), {0.2f, 0.2f, 0.2f, 1}, kMetal);
  return m.Make();
}

Look Gun(bool held) {
  // A pistol from its side profile: slide over the frame, grip raked back, a trigger in its guard.
  LookMaker m;
  // The side profile, with x along the barrel to the muzzle at 0.19 and y up from the foot of the
  // grip at 0 to the slide's top at 0.132.
  m.Add(kit::Extrude({{0.19f, 0.095f},
                      {0.19f, 0.132f},
                      {0.0f, 0.132f},
                      {-0.006f, 0.112f},
                      {-0.03f, 0.0f},
                      {0.022f, 0.0f},
                      {0.04f, 0.07f},
                      {0.058f, 0.07f},
                      {0.086f, 0.06f},
                      {0.102f, 0.072f},
                      {0.106f, 0.095f}},
                     0.03f),
        kBlackPlastic, kMetal, 0.15f);
  m.Add(kit::Moved(kit::BevelBox({0.19f, 0.012f, 0.032f}, 0.003f), {0.095f, 0.126f, 0}), {0.3f, 0.31f, 0.34f, 1},
        kMetal, 0.15f);
  // The same colour and surface as the slide above but no glow, which puts it in a bucket of its
  // own; the gun has three pieces.
  m.Add(kit::Moved(kit::BevelBox({0.008f, 0.02f, 0.01f}, 0.001f), {0.07f, 0.083f, 0}), {0.3f, 0.31f, 0.34f, 1}, kMetal);
  // Held, -90 degrees about y swings the barrel from +x to +z and keeps the grip down. Lying, 90
  // degrees about x tips the gun's height onto z and leaves the barrel along +x.
  return m.Make(held ? glm::vec3(0, -90, 0) : glm::vec3(90, 0, 0));
}

Look Torch() {
  // A red torch lying along x, its lens glowing faintly at the wide end.
  LookMaker m;
  const Color red{0.8f, 0.18f, 0.12f, 1};
  // The profile pairs are radius and height. It starts and ends at radius 0, which closes both
  // ends, and runs 0.26 along y; the turn lays it along x from -0.13 to 0.13, where the lens is
  // set.
  m.Add(kit::Moved(kit::Lathe({{0, 0}, {0.018f, 0}, {0.018f, 0.17f}, {0.03f, 0.22f}, {0.03f, 0.26f}, {0, 0.26f}}, 16),
                   {-0.13f, 0, 0}, {0, 0, -90}),
        red, kMetal, 0.2f);
  m.Add(kit::Moved(kit::Cylinder(0.026f, 0.004f, 16), {0.13f, 0, 0}, {0, 0, -90}), {1.0f, 0.95f, 0.75f, 1}, kPlain,
        0.9f);
  m.Add(kit::Moved(kit::BevelBox({0.03f, 0.01f, 0.014f}, 0.002f), {0.0f, 0.018f, 0}), {0.15f, 0.15f, 0.15f, 1});
  return m.Make();
}

Look Backpack() {
  LookMaker m;
  const Color blue{0.2f, 0.35f, 0.6f, 1};
  m.Add(kit::BevelBox({0.32f, 0.4f, 0.18f}, 0.05f), blue, kFabric);
  m.Add(kit::Moved(kit::BevelBox({0.24f, 0.18f, 0.06f}, 0.025f), {0, -0.08f, -0.1f}), {0.16f, 0.28f, 0.5f, 1}, kFabric);
  m.Add(kit::Moved(kit::Sweep(Arch(0.1f, 0.0f, 8), 0.01f, 6, false), {0, 0.2f, 0}), {0.1f, 0.1f, 0.12f, 1}, kFabric);
  for (const float x : {-0.08f, 0.08f})
    m.Add(kit::Moved(kit::BevelBox({0.04f, 0.36f, 0.02f}, 0.005f), {x, 0, 0.1f}), {0.1f, 0.1f, 0.12f, 1}, kFabric);
  return m.Make();
}

Look PiggyBank() {
  LookMaker m;
  const Color pink{0.95f, 0.55f, 0.65f, 1};
  m.Add(kit::Moved(
            kit::Lathe({{0, -0.1f}, {0.06f, -0.08f}, {0.085f, -0.03f}, {0.085f, 0.03f}, {0.06f, 0.08f}, {0, 0.1f}}, 16),
            {0, 0.11f, 0}, {0, 0, -90}),
        pink, kPlain, 0.2f);
  m.Add(kit::Moved(kit::Cylinder(0.03f, 0.03f, 12), {0.095f, 0.11f, 0}, {0, 0, -90}), {0.98f, 0.62f, 0.7f, 1}, kPlain,
        0.2f);
  for (const float x : {-0.05f, 0.05f})
    for (const float z : {-0.04f, 0.04f})
      m.Add(kit::Moved(kit::Cylinder(0.016f, 0.04f, 8), {x, 0, z}), pink, kPlain, 0.2f);
  for (const float z : {-0.035f, 0.035f})
    m.Add(kit::Moved(kit::Extrude({{0, 0}, {0.03f, 0}, {0.012f, 0.03f}}, 0.006f), {0.05f, 0.17f, z}, {0, 90, 0}), pink,
          kPlain, 0.2f);
  // The slot is a dark bar laid on the back, not a cut. The body is 0.085 in radius around y =
  // 0.11, so its top is at 0.195, and the bar covers 0.194 to 0.2.
  m.Add(kit::Moved(kit::BevelBox({0.04f, 0.006f, 0.006f}, 0), {-0.01f, 0.197f, 0}), {0.2f, 0.1f, 0.12f, 1});
  return m.Make();
}

Look StreetMap() {
  // A framed street map on the wall, its face along +z before turning to face the shop (+x).
  LookMaker m;
  const Color frame{0.25f, 0.17f, 0.1f, 1};
  m.Add(kit::BevelBox({1.2f, 0.9f, 0.03f}, 0.004f), {0.88f, 0.82f, 0.64f, 1}, kPlain, 0.15f);
  for (const float y : {-0.47f, 0.47f})
    m.Add(kit::Moved(kit::BevelBox({1.26f, 0.05f, 0.05f}, 0.01f), {0, y, 0}), frame);
  for (const float x : {-0.61f, 0.61f}) m.Add(kit::Moved(kit::BevelBox({0.05f, 0.9f, 0.05f}, 0.01f), {x, 0, 0}), frame);
  const Color road{0.35f, 0.33f, 0.3f, 1};
  // The paper's face is at z = 0.015 and the frame's at 0.025. The roads reach 0.023, so they
  // stand clear of the paper yet stay behind the frame.
  m.Add(kit::Moved(kit::BevelBox({1.1f, 0.06f, 0.01f}, 0), {0, 0.05f, 0.018f}), road);
  for (const float x : {-0.35f, 0.1f, 0.4f})
    m.Add(kit::Moved(kit::BevelBox({0.04f, 0.78f, 0.01f}, 0), {x, 0, 0.018f}), road);
  m.Add(kit::Moved(kit::Cylinder(0.03f, 0.01f, 12), {0.3f, -0.22f, 0.02f}, {90, 0, 0}), {0.9f, 0.15f, 0.1f, 1}, kPlain,
        0.6f);
  return m.Make({0, 90, 0});
}

Look DoorHandle() {
  // A round rose on the door and a lever bent towards the door's middle.
  LookMaker m;
  m.Add(kit::Moved(kit::Cylinder(0.032f, 0.012f, 16), {0, 0, 0}, {90, 0, 0}), kBrass, kMetal, 0.12f);
  // The path leaves the rose along +z, cuts the corner at z = 0.062 and runs on to x = -0.12. The
  // rose ends up off the look's origin after centring; `centre` holds the offset needed to set it
  // against the door.
  m.Add(kit::Sweep({{0, 0, 0.01f}, {0, 0, 0.05f}, {-0.02f, 0, 0.062f}, {-0.12f, 0, 0.062f}}, 0.009f, 8, false), kBrass,
        kMetal, 0.12f);
  return m.Make();
}

Look Star() {
  LookMaker m;
  m.Add(kit::Extrude(kit::StarOutline(0.24f, 0.1f, 5), 0.07f), {1.0f, 0.82f, 0.18f, 1}, kPlain, 1.0f);
  // Smaller but thicker than the gold star, 0.1 against 0.07, so the pale one stands out from it
  // instead of being buried inside.
  m.Add(kit::Extrude(kit::StarOutline(0.15f, 0.065f, 5), 0.1f), {1.0f, 0.95f, 0.6f, 1}, kPlain, 1.0f);
  return m.Make();
}

}  // namespace props
