/*
 * Checks how VAST text becomes values, with times, offsets and whole documents written out in the
 * tests, so no server or fixture is needed. A document's failure comes back as a code beside the
 * document and not as an exception. The tests that go on to read an ad therefore stop first if
 * that code is not kNone.
 */
#include "platform/ads/vast/VastDocument.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(VastDocumentTest, TimesAndOffsetsReadEveryWrittenShape) {
  EXPECT_DOUBLE_EQ(*ParseVastTime("00:00:05"), 5);
  // The spaces around the time are ignored, and the result is 1 x 3600 + 2 x 60 + 3.25 = 3723.25
  // seconds.
  EXPECT_DOUBLE_EQ(*ParseVastTime(" 01:02:03.250 "), 3723.25);
  // In turn these are empty, a bare number, a time with two fields, minutes above 59, letters in
  // the hours and a negative second. Each must give no value rather than a partly read one.
  for (const char* bad : {"", "5", "00:05", "00:61:00", "aa:00:01", "00:00:-1"})
    EXPECT_FALSE(ParseVastTime(bad)) << bad;
  // A percentage becomes seconds only once the duration is known: 25% of 30 s is 7.5 s. A written
  // time gives the same answer for any duration, which is why the 4.5 s below stays as it is.
  // Above 100% there is no offset at all.
  const auto percent = ParseVastOffset("25%");
  ASSERT_TRUE(percent);
  EXPECT_DOUBLE_EQ(percent->Seconds(30), 7.5);
  EXPECT_DOUBLE_EQ(ParseVastOffset("00:00:04.5")->Seconds(30), 4.5);
  EXPECT_FALSE(ParseVastOffset("150%"));
}

TEST(VastDocumentTest, InlineAdReadsItsLinearCreativeStillsAndVerifications) {
  // The document mixes valid parts with ones that are easy to misread: spaces around a CDATA
  // address, a progress event without an offset, a file with a bitrate range instead of one
  // bitrate, a second linear creative, and a companion with trackers of its own.
  const auto parsed = ParseVastDocument(R"(<?xml version="1.0"?>
<VAST version="4.2">
  <Ad id="a1"><InLine>
    <AdSystem>Ours</AdSystem><AdTitle>Title card</AdTitle>
    <Impression><![CDATA[ http://s/imp?t=[TIMESTAMP] ]]></Impression>
    <Error>http://s/err?c=[ERRORCODE]</Error>
    <AdVerifications><Verification vendor="v1">
      <JavaScriptResource apiFramework="omid">http://s/v.js</JavaScriptResource>
      <VerificationParameters>p=1</VerificationParameters></Verification></AdVerifications>
    <Creatives>
      <Creative><Linear skipoffset="20%">
        <Duration>00:00:10.000</Duration>
        <TrackingEvents>
          <Tracking event="start">http://s/start</Tracking>
          <Tracking event="progress" offset="00:00:03">http://s/p3</Tracking>
          <Tracking event="progress">http://s/no-offset</Tracking>
        </TrackingEvents>
        <VideoClicks><ClickThrough>http://s/landing</ClickThrough><ClickTracking>http://s/click</ClickTracking></VideoClicks>
        <MediaFiles>
          <MediaFile delivery="progressive" type="video/mp4" width="1280" height="720" bitrate="2000" codec="avc1">http://s/a.mp4</MediaFile>
          <MediaFile delivery="progressive" type="video/webm" width="640" height="360" minBitrate="400" maxBitrate="800">http://s/a.webm</MediaFile>
        </MediaFiles>
      </Linear></Creative>
      <Creative><Linear><Duration>00:00:30</Duration><MediaFiles><MediaFile type="video/mp4">http://s/second.mp4</MediaFile></MediaFiles></Linear></Creative>
      <Creative><CompanionAds><Companion width="320" height="50">
        <StaticResource creativeType="image/png">http://s/banner.png</StaticResource>
        <TrackingEvents><Tracking event="creativeView">http://s/cv</Tracking></TrackingEvents>
        <CompanionClickThrough>http://s/c-landing</CompanionClickThrough>
      </Companion></CompanionAds></Creative>
    </Creatives>
  </InLine></Ad>
</VAST>)");
  ASSERT_EQ(parsed.error, vast_error::kNone) << parsed.reason;
  ASSERT_EQ(parsed.document.ads.size(), 1u);
  const VastDocumentAd& ad = parsed.document.ads[0];
  EXPECT_FALSE(ad.wrapper);
  EXPECT_EQ(ad.title, "Title card");
  // The spaces inside the CDATA section are trimmed, but the macro stays unfilled. Parsing keeps
  // addresses as templates, and values are put in when a ping is sent.
  EXPECT_EQ(ad.impressions, std::vector<std::string>{"http://s/imp?t=[TIMESTAMP]"});
  EXPECT_DOUBLE_EQ(*ad.durationSeconds, 10);
  // The skip offset is written as 20%, so with this ad's ten seconds it comes to 2 s.
  EXPECT_DOUBLE_EQ(ad.skipOffset->Seconds(10), 2);
  ASSERT_EQ(ad.tracking.size(), 2u);  // the progress event without its offset is dropped
  EXPECT_EQ(ad.tracking[1].url, "http://s/p3");
  EXPECT_EQ(ad.clickThrough, "http://s/landing");
  ASSERT_EQ(ad.mediaFiles.size(), 2u);  // the second linear creative is not this ad's
  // This file has no bitrate attribute, only a range from 400 to 800, and the upper end is taken.
  EXPECT_EQ(ad.mediaFiles[1].bitrateKbps, 800);
  ASSERT_EQ(ad.stills.size(), 1u);
  EXPECT_EQ(ad.stills[0].width, 320);
  // The companion's creativeView tracker is kept with the still and not among the ad's own events.
  // The count of two above would be three otherwise.
  EXPECT_EQ(ad.stills[0].creativeViewTrackers, std::vector<std::string>{"http://s/cv"});
  ASSERT_EQ(ad.verifications.size(), 1u);
  EXPECT_EQ(ad.verifications[0].resourceUrl, "http://s/v.js");
}

TEST(VastDocumentTest, WrapperKeepsItsTrackersAndAttributes) {
  // The two attributes write false in different ways, once as a word and once as 0, and both must
  // be understood. The Ad element has no id, which must not stop it from being read.
  const auto parsed =
      ParseVastDocument(R"(<VAST version="3.0"><Ad><Wrapper followAdditionalWrappers="false" fallbackOnNoAd="0">
    <AdSystem>W</AdSystem><VASTAdTagURI><![CDATA[http://s/next.xml]]></VASTAdTagURI>
    <Impression>http://w/imp</Impression>
    <Creatives><Creative><Linear><TrackingEvents><Tracking event="complete">http://w/c</Tracking></TrackingEvents>
      <VideoClicks><ClickTracking>http://w/click</ClickTracking></VideoClicks></Linear></Creative></Creatives>
  </Wrapper></Ad></VAST>)");
  ASSERT_EQ(parsed.error, vast_error::kNone);
  // Reading with at() throws if the list is empty, so a parser that finds no ad fails the test
  // instead of reading out of bounds.
  const VastDocumentAd& ad = parsed.document.ads.at(0);
  EXPECT_TRUE(ad.wrapper);
  EXPECT_EQ(ad.adTagUri, "http://s/next.xml");
  EXPECT_FALSE(ad.followAdditionalWrappers);
  EXPECT_FALSE(ad.fallbackOnNoAd);
  EXPECT_EQ(ad.tracking.at(0).event, "complete");
  EXPECT_EQ(ad.clickTrackers, std::vector<std::string>{"http://w/click"});
}

TEST(VastDocumentTest, FailuresCarryTheirVastCodes) {
  struct Case {
    const char* xml;
    int code;
  };
  // XML that is cut off or is no XML at all gives the parse code. Well-formed XML with another
  // root element gives the schema code. Versions 1.0 and 5.0 lie on either side of the supported
  // ones and give the version code.
  for (const Case& c :
       {Case{"<VAST version=\"4.0\"><Ad>", vast_error::kXmlParse}, Case{"not xml at all <", vast_error::kXmlParse},
        Case{"<html><body/></html>", vast_error::kSchema}, Case{"<VAST version=\"1.0\"/>", vast_error::kVersion},
        Case{"<VAST version=\"5.0\"/>", vast_error::kVersion}})
    EXPECT_EQ(ParseVastDocument(c.xml).error, c.code) << c.xml;
  // A document without an ad is valid to the parser, so it reports no error and an empty list. It
  // still has to hand over the root's Error addresses, because the code 303 is decided later and
  // sent to them.
  const auto empty = ParseVastDocument("<VAST version=\"2.0\"><Error>http://s/noad?c=[ERRORCODE]</Error></VAST>");
  EXPECT_EQ(empty.error, vast_error::kNone);
  EXPECT_TRUE(empty.document.ads.empty());
  EXPECT_EQ(empty.document.errors, std::vector<std::string>{"http://s/noad?c=[ERRORCODE]"});
}

}  // namespace
}  // namespace engine
