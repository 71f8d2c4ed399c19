#pragma once
// Where ads keep what they fetch (media files) and what they still owe the ad servers (the
// tracking queue): one folder, so it can be moved or cleared as a whole.

#include <filesystem>

namespace engine {

// The ads' folder for the run whose data folder is `dataDir` (`<dataDir>/cache/ads`). Not
// created here: whoever writes into it makes it.
std::filesystem::path AdCacheFolder(const std::filesystem::path& dataDir);

}  // namespace engine
