// The gameplay world's layout and navmesh: baked from the three areas, walkable where players go.

#include <gtest/gtest.h>

#include <filesystem>

#include "scenes/GamePlayScene.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

TEST(GamePlayWorld, BakesAWalkableNavMeshForEveryArea) {
  const auto prepared = PrepareGamePlay({});
  ASSERT_NE(prepared->navMesh, nullptr);
  glm::vec3 onMesh;
  // Living room, bedroom, back hall, the street and the shop.
  for (const glm::vec3 p :
       {glm::vec3(-3, 0, -3), glm::vec3(6, 0, -2), glm::vec3(0, 0, 12), glm::vec3(100, 0, 0), glm::vec3(200, 0, -2)})
    EXPECT_TRUE(prepared->navMesh->SamplePosition(p, 0.5f, onMesh)) << p.x << "," << p.z;
}

// Without a shipped mesh (or with one of another layout), the player's cache keeps the bake.
TEST(GamePlayWorld, TheNavMeshIsKeptInTheCacheAndReusedUntilItIsDamaged) {
  TempFolder folder;
  const std::filesystem::path cache = NavMeshCacheFile(folder.Path());
  const auto first = PrepareGamePlay({}, cache, {});
  ASSERT_NE(first->navMesh, nullptr);
  EXPECT_EQ(first->navCacheNote, "");
  ASSERT_TRUE(std::filesystem::exists(cache));
  const auto second = PrepareGamePlay({}, cache, {});
  ASSERT_NE(second->navMesh, nullptr);
  EXPECT_EQ(second->navCacheNote, "");
  EXPECT_EQ(second->navMesh->Data(), first->navMesh->Data());
  std::filesystem::resize_file(cache, 100);
  const auto third = PrepareGamePlay({}, cache, {});
  ASSERT_NE(third->navMesh, nullptr);
  EXPECT_NE(third->navCacheNote.find("baked it again"), std::string::npos) << third->navCacheNote;
  EXPECT_EQ(third->navMesh->Data(), first->navMesh->Data());
}

// A load reads the navmesh the build shipped in place while it matches the layout, and copies
// nothing; a damaged shipped file (or none) is baked like a missing cache, once, with one note when
// a file was there, and the player's own copy is what later loads read.
TEST(GamePlayWorld, TheShippedNavMeshIsReadInPlaceElseThePlayersOwnCache) {
  TempFolder product;
  const std::filesystem::path good = product.Path() / "navmesh.bin";
  const auto baked = PrepareGamePlay({}, good, {});
  ASSERT_TRUE(std::filesystem::exists(good));
  const std::filesystem::path stale = product.Path() / "stale.bin";
  std::filesystem::copy_file(good, stale);
  std::filesystem::resize_file(stale, 100);

  struct Case {
    const char* what;
    std::filesystem::path shipped;
    bool warns;
    bool keepsACopy;
  };
  for (const Case& c :
       {Case{"a shipped mesh of this layout", good, false, false}, Case{"a damaged shipped mesh", stale, true, true},
        Case{"nothing shipped", product.Path() / "absent.bin", false, true}}) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::filesystem::path cache = NavMeshCacheFile(folder.Path());
    const auto first = PrepareGamePlay({}, cache, c.shipped);
    ASSERT_NE(first->navMesh, nullptr);
    EXPECT_EQ(first->navMesh->Data(), baked->navMesh->Data());
    EXPECT_EQ(!first->navCacheNote.empty(), c.warns) << first->navCacheNote;
    EXPECT_EQ(std::filesystem::exists(cache), c.keepsACopy);
    EXPECT_EQ(PrepareGamePlay({}, cache, c.shipped)->navCacheNote, "");
  }
}

// Baked light is the renderer's: a headless run plays on without baking or keeping any, and the
// world it builds marks walls and furniture still, doors not.
TEST(GamePlayWorld, AHeadlessRunBakesNoLightAndOnlyDoorsOfTheLayoutMove) {
  testing_support::TempFolder folder;
  GameHarness game(folder.Path());
  game.OpenLevel(2);
  game.Seconds(1);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind("light-", 0), std::string::npos) << entry.path();
  const auto still = [&game](const std::string& path) {
    const auto* mesh = game.Object(path).GetComponent<engine::MeshRenderer>();
    return mesh && mesh->isStatic;
  };
  EXPECT_TRUE(still("PlayerEnv/LivingRoom/Sofa"));
  EXPECT_TRUE(still("PlayerEnv/Frames/MainDoor"));
  EXPECT_FALSE(still("PlayerEnv/Doors/MainDoor/Leaf"));
  EXPECT_FALSE(still("IceCreamEnv/ColdRoom/Door/Leaf"));
}
