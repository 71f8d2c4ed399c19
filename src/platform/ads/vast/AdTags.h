#pragma once
// Which VAST ad tag serves which ad: every ad-unit id and placement id maps to a tag URL, and each
// format ("interstitial", "rewarded", "appopen", "banner", "bigbanner") has a tag for the ids the
// map does not name. The game ships `config/ad-tags.json` in its data folder; an `ad-tags.json`
// in the player's data folder adds or replaces entries; `--ad-tag URL` serves every full-screen
// request of both networks from that one tag.
//
//   { "formats": { "interstitial": "../ads/tags/interstitial.xml", "banner": "https://..." },
//     "units":   { "hideaway/ultrahigh/interstitial": "https://ads.example/vast?slot=1" },
//     "bannerRefreshSeconds": 60 }
//
// Values are http, https or file URLs; a plain path is a file relative to the document's folder
// (how the bundled test tags are named). Anything else is left out with a warning.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AdTags {
 public:
  static constexpr const char* kBundledPath = "config/ad-tags.json";
  static constexpr const char* kOverrideName = "ad-tags.json";

  AdTags() = default;
  // The bundled document under `gameData`, the player's under `dataDir` over it, and `adTag`
  // (empty: none) over both. `warnings` receives one line per entry or file left out.
  static AdTags Load(const std::filesystem::path& gameData, const std::filesystem::path& dataDir,
                     const std::string& adTag, std::vector<std::string>& warnings);
  // Adds the entries of one document; relative paths are taken from `folder`.
  void Merge(std::string_view text, const std::filesystem::path& folder, std::vector<std::string>& warnings);
  // Every full-screen format answers with `url` (an http, https or file URL, or a local path).
  bool SetFullScreenOverride(const std::string& url, std::vector<std::string>& warnings);

  // The tag for `adId` as an ad of `format`; empty when nothing serves it.
  std::string TagFor(const std::string& adId, std::string_view format) const;
  // How often a banner view loads its next ad by itself (0: never).
  double bannerRefreshSeconds() const { return bannerRefreshSeconds_; }
  bool empty() const { return units_.empty() && formats_.empty() && fullScreenOverride_.empty(); }

  static bool IsFullScreen(std::string_view format);

 private:
  std::map<std::string, std::string, std::less<>> units_;
  std::map<std::string, std::string, std::less<>> formats_;
  std::string fullScreenOverride_;
  double bannerRefreshSeconds_ = 60;
};

}  // namespace engine
