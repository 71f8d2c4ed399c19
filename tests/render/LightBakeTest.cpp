// The static-light bake on small worlds: a lamp lights the open floor and not the floor behind a
// wall, the sky darkens a room's corner more than its middle, the moon casts shadows; the baked
// light is kept in a file, reused while the layout is unchanged and baked again (with one note,
// never a crash) when it changed or the file is damaged; still meshes merge per material with
// their look kept.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/ShapeMesh.h"
#include "platform/render/light/LightCache.h"
#include "platform/render/light/StaticBatch.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

namespace engine::light {
namespace {

// The box is cut into cells because light is baked per vertex: with corners only, a shadow across
// the middle of a face would have nowhere to show. Moving a box does not turn its normals, so they
// are copied as they are.
BakeMesh BoxAt(glm::vec3 centre, glm::vec3 size) {
  const ShapeMesh shape = MakeSubdividedBox(size, kBakeCell);
  BakeMesh mesh;
  mesh.indices = shape.indices;
  for (const ShapeVertex& v : shape.vertices) {
    mesh.positions.push_back(v.position + centre);
    mesh.normals.push_back(v.normal);
  }
  return mesh;
}

// A 10 m floor (top at y = 0) with a 3 m wall across it at x = 3.
BakeScene FloorAndWall() {
  BakeScene scene;
  scene.meshes.push_back(BoxAt({0, -0.1f, 0}, {10, 0.2f, 10}));
  // The wall fills x from 2.9 to 3.1 and runs the floor's full depth, so no light comes round its
  // ends.
  scene.meshes.push_back(BoxAt({3, 1.5f, 0}, {0.2f, 3, 10}));
  // With the sky, ground and moon black, the only light is what a test adds. That is why the
  // shadow checks can ask for exactly zero.
  scene.sky.skyColor = scene.sky.groundColor = scene.sky.moonColor = glm::vec3(0.0f);
  return scene;
}

// The light of the upward-facing vertex of mesh 0 nearest `point`.
glm::vec3 FloorLight(const BakeScene& scene, const std::vector<std::vector<glm::vec3>>& light, glm::vec3 point) {
  // The floor must be the scene's first mesh, and the light lists run parallel to the meshes and
  // their vertices. The normal test leaves out the floor's sides and underside, whose vertices may
  // lie just as near.
  const BakeMesh& floor = scene.meshes[0];
  float best = std::numeric_limits<float>::max();
  // Stays negative when no vertex faces up, which fails the checks for darkness as well as those
  // for light.
  glm::vec3 found(-1.0f);
  for (std::size_t v = 0; v < floor.positions.size(); ++v)
    if (floor.normals[v].y > 0.9f && glm::distance(floor.positions[v], point) < best) {
      best = glm::distance(floor.positions[v], point);
      found = light[0][v];
    }
  return found;
}

float Brightness(glm::vec3 c) { return c.r + c.g + c.b; }

TEST(LightBake, ALampLightsTheOpenFloorAndTheWallShadowsWhatLiesBehindIt) {
  BakeScene scene = FloorAndWall();
  scene.lamps.push_back({{0, 2, 0}, glm::vec3(1.0f), 8});
  const auto light = BakeLighting(scene, 2);
  ASSERT_EQ(light.size(), 2u);
  EXPECT_GT(Brightness(FloorLight(scene, light, {1, 0, 0})), 0.5f) << "in the open, near the lamp";
  // The line from the lamp at height 2 to this point passes x = 3 at 2 * (1 - 3 / 4.5) = 0.67 m,
  // well below the wall's 3 m top.
  EXPECT_EQ(Brightness(FloorLight(scene, light, {4.5f, 0, 0})), 0.0f) << "behind the wall";
  EXPECT_GT(Brightness(FloorLight(scene, light, {1, 0, 0})), Brightness(FloorLight(scene, light, {-4.5f, 0, 0})))
      << "the pool fades with distance";

  // The moon low in the west: the wall's shadow falls east of it, the rest of the floor is moonlit.
  BakeScene moonlit = FloorAndWall();
  // At 45 degrees the 3 m wall throws a 3 m shadow, from x = 3.1 to past the floor's edge at 5.
  // The point checked at x = 4 is therefore inside it, and the one at 0 has nothing between it and
  // the moon.
  moonlit.sky.towardMoon = glm::normalize(glm::vec3(-1, 1, 0));
  moonlit.sky.moonColor = glm::vec3(0.2f);
  const auto night = BakeLighting(moonlit, 2);
  EXPECT_GT(Brightness(FloorLight(moonlit, night, {0, 0, 0})), 0.1f);
  EXPECT_EQ(Brightness(FloorLight(moonlit, night, {4.0f, 0, 0})), 0.0f);
}

TEST(LightBake, TheSkyLeavesARoomsCornerDarkerThanTheMiddleOfItsFloor) {
  BakeScene scene;
  scene.meshes.push_back(BoxAt({0, -0.1f, 0}, {6, 0.2f, 6}));
  for (const float side : {-3.0f, 3.0f}) {
    // The walls are 6.2 m long, not 6, so that they meet at the corners and no light slips in
    // between. There is no ceiling, so the sky comes in from above.
    scene.meshes.push_back(BoxAt({side, 1.5f, 0}, {0.2f, 3, 6.2f}));
    scene.meshes.push_back(BoxAt({0, 1.5f, side}, {6.2f, 3, 0.2f}));
  }
  scene.sky.moonColor = glm::vec3(0.0f);
  const auto light = BakeLighting(scene, 2);
  const float middle = Brightness(FloorLight(scene, light, {0, 0, 0}));
  const float corner = Brightness(FloorLight(scene, light, {2.5f, 0, 2.5f}));
  // This point is near one wall and the corner near two, which gives the order corner, edge,
  // middle.
  const float edge = Brightness(FloorLight(scene, light, {0, 0, 2.5f}));
  EXPECT_GT(corner, 0.0f) << "a corner still shows its shape";
  EXPECT_LT(corner, edge);
  EXPECT_LT(edge, middle);
  // The walls, 2.9 m away, must take nothing from the middle.
  EXPECT_NEAR(middle, Brightness(scene.sky.skyColor), 1e-3f) << "the open middle sees the whole sky";
}

using Outcome = LightCacheResult::Outcome;

TEST(LightCache, TheBakeIsKeptAndReusedWhileTheLayoutIsUnchanged) {
  testing_support::TempFolder folder;
  // The test does not make the "cache" folder, so the first save has to.
  const auto file = folder.Path() / "cache" / "light-Area.bin";
  BakeScene scene = FloorAndWall();
  scene.lamps.push_back({{0, 2, 0}, glm::vec3(1.0f), 8});
  const LightCacheResult first = LoadOrBakeLight(file, scene, 2);
  EXPECT_EQ(first.outcome, Outcome::Baked);
  EXPECT_NE(first.note.find("is missing"), std::string::npos) << first.note;
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  const LightCacheResult second = LoadOrBakeLight(file, scene, 2);
  EXPECT_EQ(second.outcome, Outcome::Reused);
  EXPECT_EQ(second.note, "");
  // Compared exactly, so the file must give back every value without rounding.
  EXPECT_EQ(second.light, first.light);
}

TEST(LightCache, AChangedLayoutOrADamagedFileIsBakedAgainWithOneNote) {
  BakeScene scene = FloorAndWall();
  scene.lamps.push_back({{0, 2, 0}, glm::vec3(1.0f), 8});
  // Baked without a file, as the measure for all cases. Exact equality with it needs the bake to
  // give the same result each time, and shows that no light of another layout was taken over.
  const auto fresh = BakeLighting(scene, 2);
  BakeScene moved = scene;
  moved.lamps[0].position.x = -2;
  BakeScene fewer = scene;
  fewer.meshes.pop_back();
  const auto write = [](const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  };
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* why;
  };
  // The first two leave a sound file that belongs to another scene; the others spoil the bytes of
  // the right one. Each must be told apart in the note.
  const Case cases[] = {
      {"a lamp moved", [&](const auto& f) { LoadOrBakeLight(f, moved, 2); }, "another layout"},
      {"a wall gone", [&](const auto& f) { LoadOrBakeLight(f, fewer, 2); }, "another layout"},
      {"garbage", [&](const auto& f) { write(f, "not a light cache at all, only words"); }, "not a light cache"},
      {"empty", [&](const auto& f) { write(f, ""); }, "not a light cache"},
      {"truncated", [&](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 7); },
       "truncated"},
      {"trailing bytes", [&](const auto& f) { std::ofstream(f, std::ios::binary | std::ios::app) << "xyz"; },
       "trailing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempFolder folder;
    const auto file = folder.Path() / "light-Area.bin";
    // A good file has to exist first, as some cases shorten it or add to it.
    LoadOrBakeLight(file, scene, 2);
    c.damage(file);
    const LightCacheResult result = LoadOrBakeLight(file, scene, 2);
    // Rebuilt means that a file was there but could not be used; a missing file gives Baked
    // instead.
    EXPECT_EQ(result.outcome, Outcome::Rebuilt);
    EXPECT_NE(result.note.find(c.why), std::string::npos) << result.note;
    EXPECT_EQ(result.note.find("not kept"), std::string::npos) << "and the new one written: " << result.note;
    EXPECT_EQ(result.light, fresh);
    EXPECT_EQ(LoadOrBakeLight(file, scene, 2).outcome, Outcome::Reused) << "and kept again";
  }
}

TEST(StaticBatch, StillMeshesMergePerMaterialKeepingEachOnesTintGlowAndPlace) {
  MeshRenderer floor, wall, lamp;
  floor.size = {4, 0.2f, 4};
  floor.color = {0.6f, 0.4f, 0.2f, 1};
  floor.material = {Surface::WoodPlanks, 2, 0.6f};
  wall.size = {0.2f, 3, 4};
  wall.color = {0.9f, 0.9f, 0.8f, 1};
  wall.material = {Surface::WoodPlanks, 1, 0.6f};  // the same surface: the same batch
  lamp.shape = MeshRenderer::Shape::Sphere;
  lamp.size = glm::vec3(0.25f);
  lamp.emission = 1;
  // The members point to the renderers above, which must outlive them. Their order also fixes the
  // order of the scene's meshes, the light lists and the placements, so index 1 is the wall in all
  // of them.
  const std::vector<StaticMember> members = {{&floor, glm::mat4(1.0f)},
                                             {&wall, glm::translate(glm::mat4(1.0f), {2, 1.5f, 0})},
                                             {&lamp, glm::translate(glm::mat4(1.0f), {0, 2, 0})}};
  // The light sits at the centre of the bulb's sphere, so a bulb that cast shadows would shut in
  // its own light.
  const BakeScene scene = BakeSceneOf(members, {{{0, 2, 0}, glm::vec3(1.0f), 6}}, BakeSky{});
  EXPECT_TRUE(scene.meshes[0].castsShadow);
  EXPECT_FALSE(scene.meshes[2].castsShadow) << "a glowing bulb lets its light through";
  const auto light = BakeLighting(scene, 2);
  const StaticArea area = MergeStatic(members, scene, light);

  // Floor and wall differ in tiling, 2 and 1, yet share a batch, because the tiling is worked into
  // each vertex's texture coordinates.
  ASSERT_EQ(area.batches.size(), 2u) << "planks, and the plain bulb";
  ASSERT_EQ(area.placements.size(), 3u);
  EXPECT_EQ(area.placements[0].batch, area.placements[1].batch);
  const Batch& planks = area.batches[area.placements[0].batch];
  EXPECT_EQ(planks.surface, Surface::WoodPlanks);
  EXPECT_EQ(area.placements[1].firstIndex, area.placements[0].indexCount) << "members follow each other";
  EXPECT_EQ(planks.indices.size(), area.placements[0].indexCount + area.placements[1].indexCount);
  const glm::vec3 wallCentre(2, 1.5f, 0);
  // Indices count from the start of the batch's vertices, not from the member's own, so they are
  // used without an offset.
  for (std::uint32_t i = area.placements[1].firstIndex; i < planks.indices.size(); ++i) {
    const BatchVertex& v = planks.vertices[planks.indices[i]];
    // The fourth component carries the glow, not the colour's alpha: the wall's alpha is 1, but it
    // does not glow, so 0 is expected.
    EXPECT_EQ(v.tint, glm::vec4(0.9f, 0.9f, 0.8f, 0));
    EXPECT_LE(glm::abs(v.position - wallCentre).x, 0.1f + 1e-4f) << "the wall, in the world";
  }
  EXPECT_EQ(area.batches[area.placements[2].batch].vertices[0].tint.w, 1.0f) << "the bulb keeps its glow";
  // Texture repeats: the floor's 4 m at a 2 m tiling make 2.
  float widest = 0;
  for (std::uint32_t i = 0; i < area.placements[0].indexCount; ++i)
    widest = std::max(widest, planks.vertices[planks.indices[i]].uv.x);
  EXPECT_NEAR(widest, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace engine::light
