// The gameplay world's layout and navmesh: baked from the three areas, walkable where players go.

#include <gtest/gtest.h>

#include "scenes/GamePlayScene.h"

TEST(GamePlayWorld, BakesAWalkableNavMeshForEveryArea) {
  const auto prepared = PrepareGamePlay({});
  ASSERT_NE(prepared->navMesh, nullptr);
  glm::vec3 onMesh;
  // Living room, bedroom, back hall, the street and the shop.
  for (const glm::vec3 p : {glm::vec3(-3, 0, -3), glm::vec3(6, 0, -2), glm::vec3(0, 0, 12), glm::vec3(100, 0, 0),
                            glm::vec3(200, 0, -2)})
    EXPECT_TRUE(prepared->navMesh->SamplePosition(p, 0.5f, onMesh)) << p.x << "," << p.z;
}
