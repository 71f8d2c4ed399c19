/*
 * Gathers ad tag URLs from JSON files and the command line, and answers which tag serves a given
 * ad. Load merges the bundled file first, then the player's file, then applies the command-line
 * tag, so later sources win. Each value passes through TagUrl, which turns plain paths into file
 * URLs and refuses other schemes. Bad input adds a warning and is skipped, so one faulty entry
 * does not cost the rest.
 */
#include "platform/ads/vast/AdTags.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/http/FileUrl.h"
#include "platform/http/HttpFetch.h"

namespace engine {
namespace {

// "https" of "https://...", "javascript" of "javascript:..."; empty for a plain path.
std::string SchemeOf(const std::string& value) {
  // A character that no scheme may hold makes the value a plain path: "tags/a:b.xml" has a slash
  // before its colon and gives an empty scheme, while "a:b.xml" gives "a", which TagUrl refuses.
  const auto colon = value.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = value.substr(0, colon);
  for (char& c : scheme) {
    // The cast matters because isalnum is undefined for negative char values, which non-ASCII
    // bytes can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return scheme;
}

// The tag as a URL, or empty when it is not one the game requests.
std::string TagUrl(const std::string& value, const std::filesystem::path& folder) {
  if (value.empty()) return {};
  const std::string scheme = SchemeOf(value);
  if (scheme == "http" || scheme == "https" || scheme == "file") return value;
  if (!scheme.empty()) return {};
  const std::filesystem::path path(value);
  // A relative path counts from `folder`: "../x/a.xml" in /game/ads becomes the file URL of
  // /game/x/a.xml. Whether the file exists is not checked.
  return FileUrl((path.is_absolute() ? path : folder / path).lexically_normal());
}

bool ReadFile(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return true;
}

}  // namespace

bool AdTags::IsFullScreen(std::string_view format) {
  return format == "interstitial" || format == "rewarded" || format == "appopen";
}

void AdTags::Merge(std::string_view text, const std::filesystem::path& folder, std::vector<std::string>& warnings) {
  // With exceptions turned off, malformed text yields a discarded value, which fails the object
  // test below instead of throwing.
  const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object()) {
    warnings.push_back("ad tags: not a JSON object; its entries are left out");
    return;
  }
  const auto read = [&](const char* member, std::map<std::string, std::string, std::less<>>& into) {
    const auto found = document.find(member);
    if (found == document.end()) return;
    if (!found->is_object()) {
      warnings.push_back(std::string("ad tags: \"") + member + "\" is not an object; left out");
      return;
    }
    for (const auto& [key, value] : found->items()) {
      const std::string url = value.is_string() ? TagUrl(value.get<std::string>(), folder) : std::string();
      if (url.empty()) {
        warnings.push_back("ad tags: the tag of \"" + PrintableUrl(key) +
                           "\" is not an http, https or file URL; left out");
        continue;
      }
      // Replaces an entry merged earlier under the same key; a refused tag never gets this far, so
      // the earlier entry then stays.
      into[key] = url;
    }
  };
  read("formats", formats_);
  read("units", units_);
  if (const auto refresh = document.find("bannerRefreshSeconds"); refresh != document.end()) {
    if (refresh->is_number() && refresh->get<double>() >= 0) bannerRefreshSeconds_ = refresh->get<double>();
    else warnings.push_back("ad tags: \"bannerRefreshSeconds\" is not a number of seconds; left out");
  }
}

bool AdTags::SetFullScreenOverride(const std::string& url, std::vector<std::string>& warnings) {
  // The error_code overload keeps an unreadable working directory from throwing.
  std::error_code ignored;
  const std::string tag = TagUrl(url, std::filesystem::current_path(ignored));
  if (tag.empty()) {
    warnings.push_back("--ad-tag: \"" + PrintableUrl(url) + "\" is not an http, https or file URL; it is not used");
    return false;
  }
  fullScreenOverride_ = tag;
  return true;
}

AdTags AdTags::Load(const std::filesystem::path& gameData, const std::filesystem::path& dataDir,
                    const std::string& adTag, std::vector<std::string>& warnings) {
  AdTags tags;
  const std::filesystem::path bundled = gameData / kBundledPath;
  std::string text;
  // Each file's relative paths count from that file's own folder. A missing bundled file is warned
  // about, whereas a missing player's file is normal and passes silently.
  if (ReadFile(bundled, text)) tags.Merge(text, bundled.parent_path(), warnings);
  else warnings.push_back("ad tags: " + bundled.string() + " cannot be read; only the player's tags serve ads");
  const std::filesystem::path own = dataDir / kOverrideName;
  if (std::filesystem::is_regular_file(own) && ReadFile(own, text)) tags.Merge(text, dataDir, warnings);
  if (!adTag.empty()) tags.SetFullScreenOverride(adTag, warnings);
  return tags;
}

// The most specific source wins: the override for full-screen formats, then the unit's own tag,
// then the format's. With unit "x" mapped to A and "rewarded" to B, asking for "x" as rewarded
// gives A, and an unlisted unit gives B. A "bigbanner" without its own tag borrows the "banner"
// one. An empty result means no tag serves the ad, and callers must check for it.
std::string AdTags::TagFor(const std::string& adId, std::string_view format) const {
  if (!fullScreenOverride_.empty() && IsFullScreen(format)) return fullScreenOverride_;
  if (const auto unit = units_.find(adId); unit != units_.end()) return unit->second;
  if (const auto own = formats_.find(format); own != formats_.end()) return own->second;
  if (format == "bigbanner")
    if (const auto banner = formats_.find("banner"); banner != formats_.end()) return banner->second;
  return {};
}

}  // namespace engine
