/*
 * Only joins paths: an empty cacheDir selects the data folder, and the disk is never touched.
 */
#include "platform/ads/vast/AdCacheFolder.h"

namespace engine {

std::filesystem::path AdCacheFolder(const std::filesystem::path& cacheDir, const std::filesystem::path& dataDir) {
  return cacheDir.empty() ? dataDir / "cache" / "ads" : cacheDir / "ads";
}

}  // namespace engine
