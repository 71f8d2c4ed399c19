#pragma once
// Baked light kept in a file between runs, keyed by a hash of what it was baked from (the
// geometry, what casts shadows, the lamps and the sky), so an area whose layout has not changed
// reads its light instead of baking it. A file that is missing, stale, corrupt or unreadable is
// baked again and rewritten (through a temporary file, so a crash never leaves half a cache); a
// cache that cannot be written only costs the next run its bake.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/light/LightBake.h"

namespace engine::light {

// Where baked light is looked for: the copy the installation shipped, read in place when it is
// current, else the player's own cache, where a bake is kept. Either may be empty.
struct LightCacheFolders {
  std::filesystem::path kept;
  std::filesystem::path shipped;
};

struct LightCacheResult {
  enum class Outcome { Reused, Baked, Rebuilt };  // Baked: there was no file; Rebuilt: it was not usable
  std::vector<std::vector<glm::vec3>> light;      // as BakeLighting gives it
  Outcome outcome = Outcome::Baked;
  std::string note;  // one line for the log when the file was not used or not kept; empty otherwise
};

// `shipped`, when given and current for this scene, is read and nothing is written; otherwise
// `file` is read, or baked and written as above.
LightCacheResult LoadOrBakeLight(const std::filesystem::path& file, const BakeScene& scene, int threads = 0,
                                 const std::filesystem::path& shipped = {});

}  // namespace engine::light
