#pragma once
// Where ads keep what they fetch (media files) and what they still owe the ad servers (the
// tracking queue): one folder, so it can be moved or cleared as a whole.

#include <filesystem>

namespace engine {

// `<cacheDir>/ads`: the run's cache folder; without one, `<dataDir>/cache/ads`, since the tracking
// queue must outlive the run. Not created here: whoever writes into it makes it.
std::filesystem::path AdCacheFolder(const std::filesystem::path& cacheDir, const std::filesystem::path& dataDir);

}  // namespace engine
