#pragma once
// A baked navmesh kept in a file between runs, keyed by a hash of what it was baked from (the
// geometry and the settings), so a load whose layout has not changed reads it instead of baking.
// Like the bake it touches nothing but its arguments, so it may run on any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/navigation/NavMesh.h"

namespace engine {

struct NavMeshCacheResult {
  enum class Outcome { Reused, Baked, Rebuilt };
  std::shared_ptr<NavMesh> mesh;
  Outcome outcome = Outcome::Baked;
  std::string note;  // why a file there was not used, or why the new one could not be written; empty when all went well
};

std::uint64_t NavMeshKey(const NavMeshSource& source, const NavMeshSettings& settings);

// The mesh in `shipped` (the installation's copy, read in place and never written) when it was baked
// from this source with these settings, else the one in `file`; otherwise a fresh bake,
// written to `file` (through a temporary file, so a crash never leaves half a cache). A file that
// is stale, corrupt or unreadable is rebuilt, never trusted; a cache that cannot be written only
// costs the next load its bake.
NavMeshCacheResult LoadOrBakeNavMesh(const std::filesystem::path& file, const NavMeshSource& source,
                                     const NavMeshSettings& settings, const std::function<void(float)>& progress = {},
                                     const std::filesystem::path& shipped = {});

}  // namespace engine
