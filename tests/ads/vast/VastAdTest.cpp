/*
 * Checks the parts of a VastAd that answer from its fields alone: whether it may be skipped at a
 * given time, which tracking addresses belong to an event, and how events are spelled.
 */
#include "platform/ads/vast/VastAd.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VastAdTest, SkipIsAllowedFromTheOffsetOnAndNeverWithoutOne) {
  VastAd ad;
  // No offset means not skippable however long it has played; with one, the boundary itself
  // counts, so exactly 5 s is enough.
  EXPECT_FALSE(ad.SkippableAt(1000));
  ad.skipOffsetSeconds = 5;
  EXPECT_FALSE(ad.SkippableAt(4.99));
  EXPECT_TRUE(ad.SkippableAt(5));
}

TEST(VastAdTest, TrackingUrlsKeepDocumentOrderPerEvent) {
  VastAd ad;
  const auto event = [](std::string name, std::string url, std::optional<double> offset = {}) {
    return VastTrackingEvent{std::move(name), std::move(url), offset};
  };
  ad.tracking = {event("start", "http://a/start"), event("progress", "http://a/p10", 10.0),
                 event("start", "http://b/start"), event("complete", "http://a/complete")};
  EXPECT_EQ(ad.TrackingUrls("start"), (std::vector<std::string>{"http://a/start", "http://b/start"}));
  // The lookup goes by name alone, so the entry's 10 s offset does not matter.
  EXPECT_EQ(ad.TrackingUrls("progress"), std::vector<std::string>{"http://a/p10"});
  EXPECT_TRUE(ad.TrackingUrls("midpoint").empty());
}

TEST(VastAdTest, EventNamesAreVastSpelling) {
  EXPECT_EQ(AdEventName(AdEvent::FirstQuartile), "firstQuartile");
  EXPECT_EQ(AdEventName(AdEvent::CreativeView), "creativeView");
  EXPECT_EQ(AdEventName(AdEvent::ThirdQuartile), "thirdQuartile");
}

}  // namespace
}  // namespace engine
