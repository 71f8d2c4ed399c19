// Bakes the gameplay world's navmesh at build time into the game's read-only data, so a player's
// first load reads it (a few milliseconds) instead of baking it (well over a hundred).
// Usage: bake_world OUT   (OUT: the navmesh file to write)

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "scenes/GamePlayScene.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Always a fresh bake: the product must never be an earlier one read back.
  std::error_code ignored;
  std::filesystem::remove(out, ignored);
  std::filesystem::create_directories(out.parent_path(), ignored);
  const auto prepared = PrepareGamePlay({}, out, {});
  if (!prepared->navMesh || !std::filesystem::is_regular_file(out, ignored)) {
    std::fprintf(stderr, "bake_world: could not write %s: %s\n", out.c_str(),
                 prepared->navCacheNote.empty() ? "the bake failed" : prepared->navCacheNote.c_str());
    return 1;
  }
  return 0;
}
