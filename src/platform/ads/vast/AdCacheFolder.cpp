#include "platform/ads/vast/AdCacheFolder.h"

namespace engine {

std::filesystem::path AdCacheFolder(const std::filesystem::path& dataDir) { return dataDir / "cache" / "ads"; }

}  // namespace engine
