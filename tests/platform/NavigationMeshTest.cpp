/*
 * Bakes meshes from box scenes and checks the geometry handed to the baker, the paths and samples
 * taken from the result, and the progress reports. Each test collects boxes in a NavMeshSource,
 * passes it to NavMesh::Bake and then queries the mesh, except the first, which looks at the
 * triangles alone. A source that cannot be used gives a null mesh, so the tests assert the pointer
 * before they query it. The last test prints bake times for a larger scene without setting a limit
 * on them.
 */
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

glm::mat4 At(const glm::vec3& position) { return glm::translate(glm::mat4(1.0f), position); }

// A 20 × 10 floor split at x = 0 by a 0.2 thick wall with a 1 m door at z ∈ [doorZ, doorZ + 1],
// and a 1 m high crate in the left room.
constexpr float kDoorZ = 2.0f;
// Half its height above the floor, so the 1 m cube stands on it with its top at y = 1. It covers x
// -7.5 to -6.5 and z -3.5 to -2.5, off the routes through the door.
const glm::vec3 kCrate{-7.0f, 0.5f, -3.0f};

// The wall pieces meet the floor's edges at z = -5 and 5 whatever the door position. For doorZ =
// 2.16 they are 7.16 and 1.84 long, and the gap stays 1 m.
NavMeshSource RoomsWithDoor(float doorZ = kDoorZ) {
  NavMeshSource source;
  source.AddBox(At({0, -0.1f, 0}), {20, 0.2f, 10});
  const float lowLength = doorZ + 5.0f;
  const float highLength = 5.0f - (doorZ + 1.0f);
  source.AddBox(At({0, 1.25f, -5.0f + lowLength / 2}), {0.2f, 2.5f, lowLength});
  source.AddBox(At({0, 1.25f, 5.0f - highLength / 2}), {0.2f, 2.5f, highLength});
  source.AddBox(At(kCrate), {1, 1, 1});
  return source;
}

// The cross product of two edges points to the side from which the corners run counter-clockwise.
// It is not normalised, as the caller needs just its sign; the triangle number must be below
// indices.size() / 3.
glm::vec3 RecastNormal(const NavMeshSource& s, std::size_t triangle) {
  const glm::vec3& a = s.vertices[static_cast<std::size_t>(s.indices[triangle * 3])];
  const glm::vec3& b = s.vertices[static_cast<std::size_t>(s.indices[triangle * 3 + 1])];
  const glm::vec3& c = s.vertices[static_cast<std::size_t>(s.indices[triangle * 3 + 2])];
  return glm::cross(b - a, c - a);
}

// A box is convex, so an outward normal has a positive dot product with the line from the centre
// to any corner of that face. Mirroring reverses the winding of triangles, so a fixed index order
// would turn the faces inward in that case.
TEST(NavigationMeshTest, BoxFacesPointOutwardUnderAnyPlacement) {
  const glm::vec3 center{3, 1, -2};
  const glm::mat4 placements[] = {
      At(center), glm::rotate(At(center), glm::radians(30.0f), glm::vec3(0, 1, 0)),
      glm::rotate(At(center), glm::radians(180.0f), glm::vec3(1, 0, 0)),  // upside down
      glm::scale(At(center), glm::vec3(-1, 1, 1)),                        // mirrored
  };
  for (const glm::mat4& placement : placements) {
    NavMeshSource source;
    source.AddBox(placement, {2, 0.5f, 3});
    // The eight corners are shared between faces: six faces of two triangles make 12 triangles and
    // 36 indices.
    ASSERT_EQ(source.vertices.size(), 8u);
    ASSERT_EQ(source.indices.size(), 36u);
    for (std::size_t t = 0; t < 12; ++t) {
      const glm::vec3& a = source.vertices[static_cast<std::size_t>(source.indices[t * 3])];
      EXPECT_GT(glm::dot(RecastNormal(source, t), a - center), 0.0f) << "triangle " << t;
    }
  }
}

TEST(NavigationMeshTest, FloorBoxTopIsWalkable) {
  NavMeshSource source;
  // Centred at 0.4 and 0.2 thick, so the top is at 0.5. The first sample starts 0.5 above it,
  // within the reach of 1; the second starts 4.5 above and must find nothing.
  source.AddBox(glm::rotate(At({0, 0.4f, 0}), glm::radians(45.0f), glm::vec3(0, 1, 0)), {6, 0.2f, 6});
  const auto mesh = NavMesh::Bake(source, NavMeshSettings{});
  ASSERT_TRUE(mesh);
  glm::vec3 onMesh;
  ASSERT_TRUE(mesh->SamplePosition({0, 1.0f, 0}, 1.0f, onMesh));
  EXPECT_NEAR(onMesh.y, 0.5f, 0.15f);
  EXPECT_FALSE(mesh->SamplePosition({0, 5.0f, 0}, 1.0f, onMesh));
}

TEST(NavigationMeshTest, PathGoesThroughTheDoorWhereverItSitsOnTheGrid) {
  // Small shifts put the door's edges at different places within the baker's cells, where rounding
  // could narrow the gap until an agent no longer fits.
  for (const float offset : {0.0f, 0.03f, 0.07f, 0.11f, 0.16f}) {
    const float doorZ = kDoorZ + offset;
    const auto mesh = NavMesh::Bake(RoomsWithDoor(doorZ), NavMeshSettings{});
    ASSERT_TRUE(mesh);
    const glm::vec3 from{-5, 0, -3};
    const glm::vec3 to{5, 0, -3};
    const auto path = mesh->FindPath(from, to);
    // The two ends plus at least one bend. One of the points must lie in the doorway itself, which
    // rules out a path that bends somewhere else.
    ASSERT_GE(path.size(), 3u) << "door at " << doorZ;
    EXPECT_LT(glm::distance(path.front(), from), 0.15f);
    EXPECT_LT(glm::distance(path.back(), to), 0.15f);
    const bool throughDoor = std::any_of(path.begin(), path.end(), [&](const glm::vec3& p) {
      return std::abs(p.x) < 0.5f && p.z > doorZ && p.z < doorZ + 1.0f;
    });
    EXPECT_TRUE(throughDoor) << "door at " << doorZ;
  }
}

TEST(NavigationMeshTest, TopOfCrateIsOutOfReach) {
  const auto mesh = NavMesh::Bake(RoomsWithDoor(), NavMeshSettings{});
  ASSERT_TRUE(mesh);
  const auto path = mesh->FindPath({-3, 0, 0}, kCrate + glm::vec3(0, 0.5f, 0));
  // Two answers are accepted: no path at all, or one that ends on the floor beside the crate. What
  // must not happen is a path that ends on top.
  if (path.empty()) return;
  EXPECT_LT(path.back().y, 0.2f);
  EXPECT_LT(glm::distance(glm::vec2(path.back().x, path.back().z), glm::vec2(kCrate.x, kCrate.z)), 1.2f);
}

TEST(NavigationMeshTest, NoPathOrSampleFarFromTheMesh) {
  const auto mesh = NavMesh::Bake(RoomsWithDoor(), NavMeshSettings{});
  ASSERT_TRUE(mesh);
  EXPECT_TRUE(mesh->FindPath({-5, 0, 0}, {50, 0, 50}).empty());
  glm::vec3 onMesh;
  EXPECT_FALSE(mesh->SamplePosition({50, 0, 50}, 2.0f, onMesh));
  ASSERT_TRUE(mesh->SamplePosition({-5, 0.3f, 0}, 1.0f, onMesh));
  // The sample directly above the floor may move in height but not sideways, hence the much
  // tighter tolerance on x than on y.
  EXPECT_NEAR(onMesh.x, -5.0f, 1e-3f);
  EXPECT_NEAR(onMesh.y, 0.0f, 0.15f);
}

TEST(NavigationMeshTest, UnusableSourcesGiveNoMeshAndFinishProgress) {
  NavMeshSource badIndex;
  badIndex.AddBox(At({0, 0, 0}), {4, 0.2f, 4});
  // A single box has vertices 0 to 7, so 99 points outside the array and the baker must notice
  // before reading it.
  badIndex.indices[5] = 99;
  NavMeshSource tooSmall;  // no room for an agent anywhere
  tooSmall.AddBox(At({0, 0, 0}), {0.3f, 0.2f, 0.3f});
  NavMeshSource empty;
  for (const NavMeshSource* source : {&empty, &badIndex, &tooSmall}) {
    // Starts at -1, which is not a progress value, so the check for 1 also proves that the
    // callback ran. A caller waiting for 1 is thus not left hanging when a bake fails.
    float last = -1;
    EXPECT_EQ(NavMesh::Bake(*source, NavMeshSettings{}, [&](float p) { last = p; }), nullptr);
    EXPECT_EQ(last, 1.0f);
  }
}

TEST(NavigationMeshTest, ProgressRisesToOne) {
  std::vector<float> reported;
  ASSERT_TRUE(NavMesh::Bake(RoomsWithDoor(), NavMeshSettings{}, [&](float p) { reported.push_back(p); }));
  // Besides the 0 and the 1 there must be a report in between. Repeated values are allowed;
  // falling ones are not.
  ASSERT_GE(reported.size(), 3u);
  EXPECT_EQ(reported.front(), 0.0f);
  EXPECT_EQ(reported.back(), 1.0f);
  EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
}

TEST(NavigationMeshTest, BakesOnAWorkerThread) {
  // Declared before the thread and read again after join, so the worker's references stay valid
  // and the results need no lock.
  const NavMeshSource source = RoomsWithDoor();
  std::shared_ptr<NavMesh> baked;
  std::vector<float> reported;
  std::thread worker(
      [&] { baked = NavMesh::Bake(source, NavMeshSettings{}, [&](float p) { reported.push_back(p); }); });
  worker.join();
  ASSERT_TRUE(baked);
  EXPECT_EQ(reported.back(), 1.0f);
  EXPECT_FALSE(baked->FindPath({-5, 0, -3}, {5, 0, -3}).empty());
}

// A street-and-house sized area: 80 × 60 floor, rooms of thin walls with doors, furniture.
NavMeshSource HouseAndStreet() {
  NavMeshSource source;
  source.AddBox(At({0, -0.1f, 0}), {80, 0.2f, 60});
  int boxes = 1;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 6; ++col) {
      // The rooms step by 12 and 11 m but measure 10 by 9, which leaves 2 m lanes between them.
      // They span x -36 to 34 and z -26 to 27, inside the floor's edges at 40 and 30.
      const glm::vec3 corner{-36.0f + col * 12.0f, 0, -26.0f + row * 11.0f};
      // Four walls of a 10 × 9 room, the front one with a 1 m door.
      source.AddBox(At(corner + glm::vec3(5, 1.25f, 0)), {10, 2.5f, 0.2f});
      source.AddBox(At(corner + glm::vec3(0, 1.25f, 4.5f)), {0.2f, 2.5f, 9});
      source.AddBox(At(corner + glm::vec3(10, 1.25f, 4.5f)), {0.2f, 2.5f, 9});
      // The two front pieces cover x 0 to 4.5 and 5.5 to 10 from the corner, so the door is the
      // metre between them.
      source.AddBox(At(corner + glm::vec3(2.25f, 1.25f, 9)), {4.5f, 2.5f, 0.2f});
      source.AddBox(At(corner + glm::vec3(7.75f, 1.25f, 9)), {4.5f, 2.5f, 0.2f});
      source.AddBox(At(corner + glm::vec3(3, 0.4f, 3)), {2, 0.8f, 1});  // a sofa
      boxes += 6;
    }
  }
  std::printf("[ bake     ] house-and-street scene: %d boxes\n", boxes);
  return source;
}

TEST(NavigationMeshTest, HouseAndStreetBakeTime) {
  const NavMeshSource source = HouseAndStreet();
  std::vector<double> millis;
  for (int run = 0; run < 5; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const auto mesh = NavMesh::Bake(source, NavMeshSettings{});
    // The clock is read before the path search, so the figure covers the bake alone.
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ASSERT_TRUE(mesh);
    // Into a room through its door and out of another.
    const auto path = mesh->FindPath({-31, 0, -22}, {31, 0, 22});
    ASSERT_FALSE(path.empty());
    // A path may stop short of a goal it cannot reach, so being non-empty is not enough; its end
    // must lie at the goal.
    EXPECT_LT(glm::distance(path.back(), glm::vec3(31, 0, 22)), 0.2f);
  }
  // Sorted so that index 2 is the median of the five runs; a different number of runs needs a
  // different index.
  std::sort(millis.begin(), millis.end());
  std::printf("[ bake     ] cell %.2f: median %.1f ms (min %.1f, max %.1f)\n", NavMeshSettings{}.cellSize, millis[2],
              millis.front(), millis.back());
}

}  // namespace
}  // namespace engine
