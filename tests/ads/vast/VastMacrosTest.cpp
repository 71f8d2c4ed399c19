/*
 * Fills address templates from fixed values and compares the whole result, so both the value and
 * its encoding are checked. Values() supplies a complete set, and the second test changes or
 * empties parts of it to reach the fallbacks.
 */
#include "platform/ads/vast/VastMacros.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

VastMacroValues Values() {
  VastMacroValues v;
  v.errorCode = 303;
  // The space is there on purpose: it has to come out as %20, and the colon and slashes as %3A and
  // %2F.
  v.assetUri = "http://cdn/a b.mp4";
  // This is one minute and 5.25 seconds, written as 00:01:05.250 with its colons encoded.
  v.adPlayhead = 65.25;
  v.utcSeconds = 1798848000.127;  // 2027-01-02T00:00:00.127Z
  v.cacheBuster = 4711;
  return v;
}

TEST(VastMacrosTest, EveryStandardMacroIsFilledAndEncoded) {
  struct Case {
    const char* url;
    const char* expected;
  };
  // Encoded brackets count as brackets, but other escapes such as %41 stay untouched. A known
  // macro without a value becomes -1. An unknown name and a bracket that is not closed are left
  // exactly as written. The cache buster 4711 is padded to eight digits.
  for (const Case& c : {
           Case{"http://s/e?c=[ERRORCODE]", "http://s/e?c=303"},
           Case{"http://s/e?c=%5BERRORCODE%5D&x=%41", "http://s/e?c=303&x=%41"},
           Case{"http://s/t?cb=[CACHEBUSTING]", "http://s/t?cb=00004711"},
           Case{"http://s/t?ts=[TIMESTAMP]", "http://s/t?ts=2027-01-02T00%3A00%3A00.127Z"},
           Case{"http://s/t?a=[ASSETURI]", "http://s/t?a=http%3A%2F%2Fcdn%2Fa%20b.mp4"},
           Case{"http://s/t?p=[ADPLAYHEAD]&c=[CONTENTPLAYHEAD]", "http://s/t?p=00%3A01%3A05.250&c=00%3A01%3A05.250"},
           Case{"http://s/t?lat=[LIMITADTRACKING]&gdpr=[GDPRCONSENT]", "http://s/t?lat=1&gdpr=0"},
           Case{"http://s/t?ip=[DEVICEIP]&ifa=[IFA]&ua=%5BDEVICEUA%5D", "http://s/t?ip=-1&ifa=-1&ua=-1"},
           Case{"http://s/t?keep=[Not_A_Macro]&k2=[OURS]&open=[ERRORCODE",
                "http://s/t?keep=[Not_A_Macro]&k2=[OURS]&open=[ERRORCODE"},
       })
    EXPECT_EQ(ReplaceVastMacros(c.url, Values()), c.expected) << c.url;
}

TEST(VastMacrosTest, PersonalisedAdsLiftTheTrackingLimitAndNonErrorsSayNotApplicable) {
  VastMacroValues v = Values();
  v.personalised = true;
  // Without an error the code becomes -2, while a missing playhead becomes -1, so the two cases
  // stay distinct.
  v.errorCode.reset();
  v.adPlayhead.reset();
  EXPECT_EQ(ReplaceVastMacros("x?lat=[LIMITADTRACKING]&g=[GDPRCONSENT]&e=[ERRORCODE]&p=[ADPLAYHEAD]", v),
            "x?lat=0&g=1&e=-2&p=-1");
}

}  // namespace
}  // namespace engine
