#pragma once
// How the simulated networks answer each ad id: the chance that a load fills, how long it takes,
// and how often a banner view reloads on its own. Read from `ads-profile.json` in the data folder:
//
//   { "threads": 2, "lockstep": true,
//     "default": { "fill": 1.0, "latency": 0.2 },
//     "ids": { "app/top/interstitial": { "fill": 0.5, "latency": 1.5 },
//              "app/top/banner":       { "fill": 0.8, "latency": 0.5, "refresh": 30 } } }
//
// `fill` is 0 to 1; `latency` and `refresh` are seconds of unscaled game time (`refresh` 0: the
// view never reloads by itself). Ids the profile does not name take "default"; without a file every id fills after a
// short delay. Sample test ids always fill, whatever the profile says.

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

class DebugLog;

struct AdIdProfile {
  double fill = 1.0;
  double latency = 0.2;
  double refresh = 0;
};

class AdProfile {
 public:
  static constexpr const char* kFileName = "ads-profile.json";

  AdProfile() = default;
  // A missing file gives the defaults; an unreadable one too, after one warning line.
  static AdProfile Load(const std::filesystem::path& dataDir, DebugLog& log);
  // Throws std::exception for text that is not a profile.
  static AdProfile Parse(const std::string& text);

  const AdIdProfile& For(const std::string& adId) const;
  int threads() const { return threads_; }
  bool lockstep() const { return lockstep_; }
  void Set(const std::string& adId, const AdIdProfile& profile) { ids_[adId] = profile; }
  void SetDefault(const AdIdProfile& profile) { default_ = profile; }

 private:
  int threads_ = 2;
  bool lockstep_ = true;
  AdIdProfile default_;
  std::unordered_map<std::string, AdIdProfile> ids_;
};

}  // namespace engine
