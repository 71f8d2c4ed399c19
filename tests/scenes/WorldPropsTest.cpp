// The kit-made props of the house, the street, the shop and the park: each mesh is sound, drawn
// inside the box its collider covers, and the places' props stand where the levels need them.

#include <set>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "../render/MeshChecks.h"
#include "platform/render/model/ModelKit.h"
#include "scenes/World.h"

namespace {

TEST(WorldProps, EveryKitMadePartIsSoundAndDrawnInsideItsBox) {
  const world::Layout layout = world::LayOutWorld();
  std::set<const engine::ShapeMesh*> checked;
  int props = 0;
  for (const world::Part& part : layout.parts) {
    if (!part.model) continue;
    ++props;
    SCOPED_TRACE(part.path);
    if (checked.insert(part.model.get()).second) meshcheck::ExpectSoundMesh(*part.model);
    // A piece is drawn in its prop's frame; the prop's box (its collider when solid) holds every piece.
    const engine::kit::Bounds bounds = engine::kit::BoundsOf(*part.model);
    const glm::vec3 half = part.size * 0.5f + glm::vec3(1e-3f);
    EXPECT_TRUE(glm::all(glm::lessThanEqual(bounds.max, half)) && glm::all(glm::greaterThanEqual(bounds.min, -half)))
        << "drawn outside its box";
    // Only the prop itself may carry a collider or carve the navmesh; its other pieces are drawn only.
    if (part.path.find("/Piece") != std::string::npos) {
      EXPECT_FALSE(part.solid);
      EXPECT_FALSE(part.navStatic);
    }
  }
  EXPECT_GT(props, 100);
}

TEST(WorldProps, SurfacesTheLevelsUseAreWhereTheyWere) {
  const world::Layout layout = world::LayOutWorld();
  const auto topOf = [&layout](const std::string& path) {
    const world::Part* part = layout.Find(path);
    EXPECT_NE(part, nullptr) << path;
    return part ? glm::vec3(layout.WorldFrom(path)[3]).y + part->size.y * 0.5f : 0.0f;
  };
  // Keys, remotes, torches and the piggy bank lie on these tops.
  EXPECT_NEAR(topOf("PlayerEnv/LivingRoom/CoffeeTable"), 0.45f, 1e-3f);
  EXPECT_NEAR(topOf("PlayerEnv/LivingRoom/TvStand"), 0.6f, 1e-3f);
  // The bookcase's collider is the case alone, its top where level 1's key lies.
  const world::Part* shelf = layout.Find("PlayerEnv/LivingRoom/Bookshelf");
  ASSERT_NE(shelf, nullptr);
  const float caseTop =
      glm::vec3(layout.WorldFrom(shelf->path)[3]).y + shelf->colliderCenter.y + shelf->colliderSize.y * 0.5f;
  EXPECT_NEAR(caseTop, 1.05f, 1e-3f);
  EXPECT_NEAR(topOf("IceCreamEnv/Counter") - 0.4f, 1.1f, 1e-3f);  // the top, under the glass case of cones
  for (const char* path : {"PlayerEnv/LivingRoom/Sofa", "PlayerEnv/Bedroom/Closet", "OutsideEnv/VanSpot/Van",
                           "OutsideEnv/Park/IceCreamTruck", "OutsideEnv/Park/Bench"}) {
    const world::Part* part = layout.Find(path);
    ASSERT_NE(part, nullptr) << path;
    EXPECT_TRUE(part->solid) << path << " is used or stood on, so it keeps its collider";
  }
}

}  // namespace
