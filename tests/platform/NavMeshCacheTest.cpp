// The navmesh kept between runs: written on the first bake, read back when nothing changed, baked
// again (with a note, never a crash) when the file is stale, corrupt or unreadable.

#include "platform/navigation/NavMeshCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "support/GameHarness.h"

namespace engine {
namespace {

// A floor with a wall across it and a 1 m door: a path must go through the door.
NavMeshSource Rooms(float doorZ = 2.0f) {
  // With the default doorZ of 2 the two wall pieces are 7 and 2 long: the low one covers z -5 to 2
  // and the high one 3 to 5, leaving the door at 2 to 3. A doorZ of -1 gives lengths 4 and 5 and
  // moves the door to -1 to 0. Outside -5 to 4 a length would turn negative.
  NavMeshSource source;
  source.AddBox(glm::translate(glm::mat4(1.0f), {0, -0.1f, 0}), {20, 0.2f, 10});
  const float low = doorZ + 5.0f, high = 5.0f - (doorZ + 1.0f);
  source.AddBox(glm::translate(glm::mat4(1.0f), {0, 1.25f, -5.0f + low / 2}), {0.2f, 2.5f, low});
  source.AddBox(glm::translate(glm::mat4(1.0f), {0, 1.25f, 5.0f - high / 2}), {0.2f, 2.5f, high});
  return source;
}

using Outcome = NavMeshCacheResult::Outcome;

TEST(NavMeshCache, TheFirstBakeIsKeptAndReadBackTheSameWhileNothingChanges) {
  TempFolder folder;
  const auto file = folder.Path() / "cache" / "navmesh.bin";
  const NavMeshSettings settings;
  const NavMeshCacheResult first = LoadOrBakeNavMesh(file, Rooms(), settings);
  ASSERT_TRUE(first.mesh);
  EXPECT_EQ(first.outcome, Outcome::Baked);
  EXPECT_EQ(first.note, "");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

  // Starts at 0 so that the 1 seen afterwards proves progress is reported to its end even when
  // nothing is baked.
  float reported = 0;
  const NavMeshCacheResult second = LoadOrBakeNavMesh(file, Rooms(), settings, [&reported](float f) { reported = f; });
  ASSERT_TRUE(second.mesh);
  EXPECT_EQ(second.outcome, Outcome::Reused);
  EXPECT_EQ(second.note, "");
  EXPECT_EQ(reported, 1.0f);
  EXPECT_EQ(second.mesh->Data(), first.mesh->Data());
  const glm::vec3 from{-5, 0, -3}, to{5, 0, -3};
  EXPECT_EQ(second.mesh->FindPath(from, to), first.mesh->FindPath(from, to));
  // At z = -3 the straight line between the two points hits the wall, so a path of just its two
  // ends would mean the wall was lost.
  EXPECT_GT(second.mesh->FindPath(from, to).size(), 2u) << "the path bends through the door";
}

TEST(NavMeshCache, AStaleOrDamagedFileIsBakedAgainWithANote) {
  const NavMeshSettings settings;
  NavMeshSettings wider = settings;
  wider.agentRadius = 0.5f;
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    NavMeshSource source;
    NavMeshSettings settings;
    const char* note;
  };
  // Returns the damaging function. The bytes are captured by value because the parameter is gone
  // by the time the case runs, and the temporary stream closes at the end of its statement, so the
  // file is complete before it is loaded.
  const auto overwrite = [](std::string bytes) {
    return [bytes](const std::filesystem::path& file) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    };
  };
  const auto truncate = [](const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  };
  const auto flipTile = [](const std::filesystem::path& file) {
    // Opening for both reading and writing keeps the rest of the file. Four bytes from offset 24
    // are replaced and the length stays the same, so this case is not mistaken for a truncated
    // one.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(24);
    f.put('\x7f').put('\x7f').put('\x7f').put('\x7f');  // the tile's own magic
  };
  // For the cases where the file stays intact and the source or the settings differ from those it
  // was baked with.
  const auto nothing = [](const std::filesystem::path&) {};
  const Case cases[] = {
      {"moved door", nothing, Rooms(-1.0f), settings, "another layout"},
      {"other settings", nothing, Rooms(), wider, "another layout"},
      {"garbage", overwrite("garbage"), Rooms(), settings, "not a navmesh cache"},
      {"empty", overwrite(""), Rooms(), settings, "not a navmesh cache"},
      {"truncated", truncate, Rooms(), settings, "truncated"},
      {"tile refused", flipTile, Rooms(), settings, "Detour refuses"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const auto file = folder.Path() / "navmesh.bin";
    ASSERT_TRUE(LoadOrBakeNavMesh(file, Rooms(), settings).mesh);
    c.damage(file);
    const NavMeshCacheResult result = LoadOrBakeNavMesh(file, c.source, c.settings);
    ASSERT_TRUE(result.mesh);
    EXPECT_EQ(result.outcome, Outcome::Rebuilt);
    EXPECT_NE(result.note.find(c.note), std::string::npos) << result.note;
    // What was baked again is kept, so the next load reads it.
    EXPECT_EQ(LoadOrBakeNavMesh(file, c.source, c.settings).outcome, Outcome::Reused);
  }
}

// A FIFO where the cache or its temporary file goes would block the loader thread in open() for
// good (and the exit that joins it): it is a reason to bake, and the new cache replaces it.
TEST(NavMeshCache, AFifoInPlaceOfTheCacheOrItsTemporaryFileNeverBlocks) {
  for (const char* name : {"navmesh.bin", "navmesh.bin.tmp"}) {
    SCOPED_TRACE(name);
    TempFolder folder;
    const auto file = folder.Path() / "navmesh.bin";
    ASSERT_EQ(::mkfifo((folder.Path() / name).c_str(), 0600), 0);
    const NavMeshCacheResult result = LoadOrBakeNavMesh(file, Rooms(), NavMeshSettings{});
    ASSERT_TRUE(result.mesh);
    EXPECT_EQ(LoadOrBakeNavMesh(file, Rooms(), NavMeshSettings{}).outcome, Outcome::Reused) << result.note;
  }
}

TEST(NavMeshCache, ACacheThatCannotBeWrittenStillGivesTheMesh) {
  TempFolder folder;
  const auto blocker = folder.Path() / "cache";
  // A regular file stands where the parent folder is needed, so the folder cannot be made. The
  // outcome is still Baked, not Rebuilt, because there was no earlier cache to replace.
  std::ofstream(blocker) << "a file where the folder should be";
  const NavMeshCacheResult result = LoadOrBakeNavMesh(blocker / "navmesh.bin", Rooms(), NavMeshSettings{});
  ASSERT_TRUE(result.mesh);
  EXPECT_EQ(result.outcome, Outcome::Baked);
  EXPECT_NE(result.note.find("not kept"), std::string::npos) << result.note;
}

}  // namespace
}  // namespace engine
