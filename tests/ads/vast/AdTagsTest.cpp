/*
 * Writes a bundled tag file and a player's file into temporary folders, loads both into one AdTags
 * and checks which tag each ad unit gets. A unit's own entry is tried before its format's, and a
 * tag passed to Load overrides both for full-screen formats.
 */
#include "platform/ads/vast/AdTags.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/http/FileUrl.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(AdTagsTest, UnitsBeatFormatsThePlayersFileBeatsTheBundledOneAndAdTagServesFullScreenOnly) {
  testing_support::TempFolder game, data;
  std::filesystem::create_directories(game.Path() / "config");
  std::ofstream(game.Path() / AdTags::kBundledPath) << R"({
    "formats": { "interstitial": "../ads/tags/interstitial.xml", "banner": "../ads/tags/banner.xml",
                 "rewarded": "ftp://ads.example/r.xml" },
    "units": { "hideaway/ultrahigh/interstitial": "https://ads.example/vast?slot=1" },
    "bannerRefreshSeconds": 30 })";
  std::ofstream(data.Path() / AdTags::kOverrideName) << R"({
    "units": { "Rewarded_Android": "http://127.0.0.1:9/r.xml", "bad": 7 } })";
  std::vector<std::string> warnings;
  const AdTags tags = AdTags::Load(game.Path(), data.Path(), "", warnings);

  EXPECT_EQ(tags.TagFor("hideaway/ultrahigh/interstitial", "interstitial"), "https://ads.example/vast?slot=1");
  // This unit has no entry of its own, so the format's relative path is used, resolved to a file
  // address inside the game folder.
  EXPECT_EQ(tags.TagFor("hideaway/simplelow/interstitial", "interstitial"),
            FileUrl(game.Path() / "ads/tags/interstitial.xml"));
  EXPECT_EQ(tags.TagFor("hideaway/simplelow/bigbanner", "bigbanner"), FileUrl(game.Path() / "ads/tags/banner.xml"))
      << "a big banner without a tag of its own takes the banners'";
  // Comes from the player's file, while the bundled entries above still hold: the two are merged.
  EXPECT_EQ(tags.TagFor("Rewarded_Android", "rewarded"), "http://127.0.0.1:9/r.xml");
  EXPECT_EQ(tags.TagFor("hideaway/ultrahigh/rewarded", "rewarded"), "") << "ftp is not served";
  EXPECT_DOUBLE_EQ(tags.bannerRefreshSeconds(), 30);
  EXPECT_EQ(warnings.size(), 2u) << "the ftp tag and the number";

  std::vector<std::string> more;
  // The override beats even the unit entry that won above, and its bracketed macro comes back
  // unexpanded.
  const AdTags tried = AdTags::Load(game.Path(), data.Path(), "https://server.example/tag?x=[CACHEBUSTING]", more);
  for (const char* format : {"interstitial", "rewarded", "appopen"})
    EXPECT_EQ(tried.TagFor("hideaway/ultrahigh/interstitial", format), "https://server.example/tag?x=[CACHEBUSTING]");
  EXPECT_EQ(tried.TagFor("hideaway/ultrahigh/banner", "banner"), FileUrl(game.Path() / "ads/tags/banner.xml"));
  std::vector<std::string> refused;
  AdTags none;
  // A refused override returns false and leaves one message.
  EXPECT_FALSE(none.SetFullScreenOverride("javascript:alert(1)", refused));
  EXPECT_EQ(refused.size(), 1u);
}

}  // namespace
}  // namespace engine
