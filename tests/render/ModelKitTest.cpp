// The modelling kit's shapes: closed (every edge shared by a face on each side), wound and lit from
// outside, of the size asked, with finite texture coordinates in metres.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/render/model/ModelKit.h"
#include "render/MeshChecks.h"

namespace {

namespace kit = engine::kit;

// One shape to check: the name labels failures, and make is called inside the loop, so the mesh is
// built while the trace for that name is in force.
struct KitCase {
  std::string name;
  std::function<engine::ShapeMesh()> make;
  glm::vec3 size;  // of its bounds
};

TEST(ModelKit, EveryShapeIsClosedOutwardAndOfTheAskedSize) {
  const std::vector<KitCase> cases = {
      {"box",
       [] {
         return kit::BevelBox({1, 2, 3}, 0);
       },
       {1, 2, 3}},
      {"bevelled box",
       [] {
         return kit::BevelBox({0.22f, 0.03f, 0.06f}, 0.008f);
       },
       {0.22f, 0.03f, 0.06f}},
      {"over-bevelled box",
       [] {
         // The bevel asked for is far wider than half of the 0.1 m side; the bounds must still
         // come out as asked, and the mesh closed.
         return kit::BevelBox({0.4f, 0.4f, 0.1f}, 1.0f);
       },
       {0.4f, 0.4f, 0.1f}},
      {"cylinder", [] { return kit::Cylinder(0.5f, 2, 16); }, {1, 2, 1}},
      {"cone to a point",
       [] {
         return kit::Lathe({{0.3f, 0}, {0, 0.9f}}, 12);
       },
       {0.6f, 0.9f, 0.6f}},
      {"vase with poles",
       [] {
         return kit::Lathe({{0, 0}, {0.2f, 0.05f}, {0.1f, 0.4f}, {0, 0.45f}}, 20);
       },
       {0.4f, 0.45f, 0.4f}},
      {"five-pointed star",
       [] { return kit::Extrude(kit::StarOutline(0.3f, 0.13f, 5), 0.1f); },
       {2 * 0.3f * std::sin(glm::radians(72.0f)), 0.3f * (1 + std::cos(glm::radians(36.0f))), 0.1f}},
      {"disc", [] { return kit::Extrude(kit::CircleOutline(0.5f, 24), 0.2f); }, {1, 1, 0.2f}},
      {"L outline",
       [] {
         return kit::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.5f);
       },
       {2, 3, 0.5f}},
      {"bent tube",
       [] {
         // The path is the tube's centre line and the ends are flat: x runs from -0.1 to 1 and y
         // from 0 to 1.1, so both measure 1.1.
         return kit::Sweep({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, 0.1f, 8, false);
       },
       {1.1f, 1.1f, 0.2f}},
      {"ring", [] { return kit::Sweep(kit::CirclePath(0.5f, 24), 0.05f, 8, true); }, {1.1f, 0.1f, 1.1f}},
      {"merged and turned",
       [] {
         engine::ShapeMesh m = kit::BevelBox({1, 1, 1}, 0.1f);
         // The size pins the order, turn first and then move: the cylinder lies along z from 0 to
         // 1 at height 0.5, so with the box's ±0.5 it makes 1.5 deep and 1.25 high. Moving first
         // would give 1 high and 2 deep.
         kit::Merge(m, kit::Moved(kit::Cylinder(0.25f, 1, 12), {0, 0.5f, 0}, {90, 0, 0}));
         return m;
       },
       {1, 1.25f, 1.5f}},
  };
  for (const KitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::ShapeMesh mesh = c.make();
    // A fatal failure in the helper returns from the helper only, so the size below is still
    // compared.
    meshcheck::ExpectSoundMesh(mesh);
    const kit::Bounds bounds = kit::BoundsOf(mesh);
    EXPECT_NEAR(glm::distance(bounds.Size(), c.size), 0.0f, 2e-3f)
        << bounds.Size().x << " " << bounds.Size().y << " " << bounds.Size().z;
  }
}

// Texture coordinates are metres: across a 3 m face they span 3, whatever the bevel.
TEST(ModelKit, TextureCoordinatesSpanTheSurfaceInMetres) {
  const engine::ShapeMesh box = kit::BevelBox({3, 1, 2}, 0.05f);
  // If no vertex faces front, these starting values leave a huge negative span and the check
  // fails.
  float low = 1e9f, high = -1e9f;
  for (const engine::ShapeVertex& v : box.vertices) {
    if (v.normal.z < 0.99f) continue;  // the front face
    low = std::min(low, v.uv.x);
    high = std::max(high, v.uv.x);
  }
  // The flat front face stops short of the edge by the bevel on each side: 3 - 2 * 0.05 = 2.9.
  EXPECT_NEAR(high - low, 3.0f - 0.1f, 1e-4f);
  const engine::ShapeMesh tube = kit::Cylinder(0.5f, 4, 16);
  float top = 0;
  for (const engine::ShapeVertex& v : tube.vertices) top = std::max(top, v.uv.y);
  EXPECT_NEAR(top, 4.0f, 1e-4f);
}

TEST(ModelKit, CentredMovesTheBoundsOntoTheOrigin) {
  const kit::Bounds bounds = kit::BoundsOf(kit::Centred(kit::Cylinder(0.2f, 1, 8)));
  EXPECT_NEAR(glm::length(bounds.Centre()), 0.0f, 1e-5f);
  EXPECT_NEAR(bounds.Size().y, 1.0f, 1e-5f);
}

}  // namespace
