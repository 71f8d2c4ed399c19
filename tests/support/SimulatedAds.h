#pragma once
// Tests of the game that are not about its ads stand the simulated networks in for the ad servers
// (an ads-profile.json in the data folder: every ad fills after 0.2 s and closes at once), as a
// real ten-second video interstitial behind every Play button would hold each of them up. The
// tests of the ads themselves run the real VAST path.

#include <filesystem>
#include <fstream>

namespace testing_support {

inline void UseSimulatedAds(const std::filesystem::path& dataDir) {
  const std::filesystem::path profile = dataDir / "ads-profile.json";
  if (std::filesystem::exists(profile)) return;
  std::filesystem::create_directories(dataDir);
  std::ofstream(profile) << R"({"default": {"fill": 1.0, "latency": 0.2}})";
}

}  // namespace testing_support
