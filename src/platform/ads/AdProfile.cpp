#include "platform/ads/AdProfile.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/system/DebugLog.h"
#include "platform/system/RegularFile.h"

namespace engine {

namespace {
// A profile is a few lines; bounds keep a hand-edited one from crawling the game: a view that
// reloads many times a frame, a load that never comes, a document that takes the memory.
constexpr double kShortestRefresh = 1.0;
constexpr double kLongestWait = 600.0;
constexpr std::size_t kLargestProfile = std::size_t{64} * 1024;

AdIdProfile ReadEntry(const nlohmann::json& entry, const AdIdProfile& base) {
  if (!entry.is_object()) throw std::runtime_error("an entry is not an object");
  AdIdProfile p = base;
  p.fill = std::clamp(entry.value("fill", p.fill), 0.0, 1.0);
  p.latency = std::clamp(entry.value("latency", p.latency), 0.0, kLongestWait);
  const double refresh = entry.value("refresh", p.refresh);
  p.refresh = refresh > 0 ? std::clamp(refresh, kShortestRefresh, kLongestWait) : 0.0;
  return p;
}
}  // namespace

AdProfile AdProfile::Parse(const std::string& text) {
  if (text.size() > kLargestProfile)
    throw std::runtime_error("larger than " + std::to_string(kLargestProfile) + " bytes");
  const nlohmann::json doc = nlohmann::json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("the profile is not an object");
  AdProfile profile;
  profile.threads_ = std::clamp(doc.value("threads", profile.threads_), 1, 64);
  profile.lockstep_ = doc.value("lockstep", profile.lockstep_);
  if (doc.contains("default")) profile.default_ = ReadEntry(doc.at("default"), profile.default_);
  if (doc.contains("ids")) {
    if (!doc.at("ids").is_object()) throw std::runtime_error("\"ids\" is not an object");
    for (const auto& [id, entry] : doc.at("ids").items()) profile.ids_[id] = ReadEntry(entry, profile.default_);
  }
  return profile;
}

AdProfile AdProfile::Load(const std::filesystem::path& dataDir, DebugLog& log) {
  const std::filesystem::path file = dataDir / kFileName;
  // Opening a FIFO or a device would block the start for good; only a regular file is a profile.
  std::error_code ignored;
  const auto status = std::filesystem::status(file, ignored);
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (status.type() != std::filesystem::file_type::regular) {
    log.Warning("The ad profile " + file.string() + " is not a regular file; every ad fills.");
    return {};
  }
  std::string why;
  const std::optional<std::string> text = ReadRegularFile(file, kLargestProfile, why);
  if (!text) {
    log.Warning("The ad profile " + file.string() + " could not be read (it " + why + "); every ad fills.");
    return {};
  }
  try {
    return Parse(*text);
  } catch (const std::exception& e) {
    log.Warning("The ad profile " + file.string() + " could not be read (" + e.what() + "); every ad fills.");
    return {};
  }
}

const AdIdProfile& AdProfile::For(const std::string& adId) const {
  const auto found = ids_.find(adId);
  // The reference points into this profile, so it must not outlive it.
  return found == ids_.end() ? default_ : found->second;
}

}  // namespace engine
