/*
 * Builds VAST XML by joining strings, without parsing or escaping anything. MediaFile, Trackers
 * and Errors make fragments, which Inline and Wrapper set into whole documents, while NoAd makes a
 * document that holds just an Error. The version string decides which elements appear, so one call
 * can give a plain 2.0 ad or a 4.2 ad with verification. A test makes a chain by serving a wrapper
 * whose next address is that of another served document. The functions keep no state, so equal
 * arguments give equal text.
 */
#pragma once
// VAST documents of our own for the tests, in the shape each version writes them. Every tracker
// of an ad named N goes to `<base>/t/N/<event>` and its Error to `<base>/e/N?code=[ERRORCODE]`, so
// the test server's request log says which ad fired what, in what order.

#include <string>

namespace vast_test {

inline const char* const kVersions[] = {"2.0", "3.0", "4.0", "4.1", "4.2"};

// The address goes into CDATA, so an ampersand in it needs no escaping. The extra text is put into
// the tag as it stands and must be complete attributes, such as codec="hev1.1.6.L93".
inline std::string MediaFile(const std::string& url, const std::string& type = "video/mp4", int width = 1280,
                             int height = 720, int bitrate = 2000, const std::string& extra = "") {
  return "<MediaFile delivery=\"progressive\" type=\"" + type + "\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" bitrate=\"" + std::to_string(bitrate) + "\" " + extra + "><![CDATA[" + url +
         "]]></MediaFile>";
}

// Both checks look at the first character alone: for "4.1" that is '4', which passes both, and for
// "2.0" it is '2', which passes neither. This holds for one-digit major versions; "10.0" would
// count as 1. An empty string gives false.
inline bool AtLeast3(const std::string& version) { return version[0] >= '3'; }
inline bool AtLeast4(const std::string& version) { return version[0] >= '4'; }

inline std::string Trackers(const std::string& base, const std::string& name, const std::string& version) {
  std::string t;
  // These addresses are written without CDATA, so the base and the name must not contain an
  // ampersand or a less-than sign.
  for (const char* e : {"creativeView", "start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "pause",
                        "resume", "mute", "unmute"})
    t += "<Tracking event=\"" + std::string(e) + "\">" + base + "/t/" + name + "/" + e + "</Tracking>";
  // A 2.0 document gets neither a skip nor a progress tracker. The progress offset is two seconds,
  // and its path says so, so that a log line shows which offset was passed.
  if (AtLeast3(version)) {
    t += "<Tracking event=\"skip\">" + base + "/t/" + name + "/skip</Tracking>";
    t += "<Tracking event=\"progress\" offset=\"00:00:02\">" + base + "/t/" + name + "/progress2s</Tracking>";
  }
  // The event has another name from 4.0 on, but both names lead to the path /close, so a test can
  // expect the same request whatever the version. The conditional covers the whole right-hand side
  // of the +=.
  t += AtLeast4(version) ? "<Tracking event=\"closeLinear\">" + base + "/t/" + name + "/close</Tracking>"
                         : "<Tracking event=\"close\">" + base + "/t/" + name + "/close</Tracking>";
  return "<TrackingEvents>" + t + "</TrackingEvents>";
}

inline std::string Errors(const std::string& base, const std::string& name) {
  // Of the three closing brackets, the first ends the macro and the other two, with the
  // greater-than sign, end the CDATA section. Taking one away would leave the macro unclosed.
  return "<Error><![CDATA[" + base + "/e/" + name + "?code=[ERRORCODE]]]></Error>";
}

// An inline ad with a ten-second linear creative (skippable after 5 s from 3.0 on).
inline std::string Inline(const std::string& base, const std::string& name, const std::string& version,
                          const std::string& mediaFiles) {
  // The leading space belongs to the text, since it is put directly behind the element name in the
  // Linear tag.
  const std::string skip = AtLeast3(version) ? " skipoffset=\"00:00:05\"" : "";
  const std::string verification =
      AtLeast4(version) ? "<AdVerifications><Verification vendor=\"us\"><JavaScriptResource apiFramework=\"omid\">" +
                              base + "/verify.js</JavaScriptResource></Verification></AdVerifications>"
                        : "";
  // The impression address is in CDATA because it has a bare ampersand between its two macros,
  // which would otherwise make the XML malformed.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><VAST version=\"" + version + "\"><Ad id=\"" + name +
         "\"><InLine><AdSystem>Hideaway test</AdSystem><AdTitle>" + name + "</AdTitle><Impression><![CDATA[" + base +
         "/t/" + name + "/impression?ts=[TIMESTAMP]&lat=[LIMITADTRACKING]]]></Impression>" + Errors(base, name) +
         verification + "<Creatives><Creative><Linear" + skip + "><Duration>00:00:10</Duration>" +
         Trackers(base, name, version) + "<VideoClicks><ClickThrough>" + base + "/landing/" + name +
         "</ClickThrough><ClickTracking>" + base + "/t/" + name + "/click</ClickTracking></VideoClicks><MediaFiles>" +
         mediaFiles + "</MediaFiles></Linear></Creative></Creatives></InLine></Ad></VAST>";
}

// Leaving out the media files picks this overload. It lists a 640x360 WebM file at 800 kbps first
// and a 1280x720 MP4 file at 2000 kbps second, so a test that expects the MP4 file cannot pass by
// taking the first entry.
inline std::string Inline(const std::string& base, const std::string& name, const std::string& version = "4.2") {
  return Inline(
      base, name, version,
      MediaFile(base + "/m/" + name + ".webm", "video/webm", 640, 360, 800) + MediaFile(base + "/m/" + name + ".mp4"));
}

// A wrapper named N that leads to `next`, with its own impression, error and trackers.
inline std::string Wrapper(const std::string& base, const std::string& name, const std::string& next,
                           const std::string& version = "4.2", const std::string& attributes = "") {
  // The next address may be absolute, relative or a file address, as it is written without any
  // check. The attributes go into the Wrapper tag as they stand. Of the linear events only start
  // and complete get trackers, so a merged ad shows which events both levels share.
  return "<VAST version=\"" + version + "\"><Ad id=\"" + name + "\"><Wrapper " + attributes +
         "><AdSystem>Hideaway test</AdSystem><VASTAdTagURI><![CDATA[" + next + "]]></VASTAdTagURI><Impression>" + base +
         "/t/" + name + "/impression</Impression>" + Errors(base, name) +
         "<Creatives><Creative><Linear><TrackingEvents><Tracking event=\"start\">" + base + "/t/" + name +
         "/start</Tracking><Tracking event=\"complete\">" + base + "/t/" + name +
         "/complete</Tracking></TrackingEvents><VideoClicks><ClickTracking>" + base + "/t/" + name +
         "/click</ClickTracking></VideoClicks></Linear></Creative></Creatives></Wrapper></Ad></VAST>";
}

inline std::string NoAd(const std::string& base, const std::string& name, const std::string& version = "4.2") {
  // The Error element is a child of the root here and not of an Ad, so a reader must look for it
  // there as well.
  return "<VAST version=\"" + version + "\">" + Errors(base, name) + "</VAST>";
}

}  // namespace vast_test
