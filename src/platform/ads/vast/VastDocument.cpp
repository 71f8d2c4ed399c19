/*
 * Turns VAST XML into plain structs, resolving nothing and fetching nothing. ParseVastDocument
 * checks the XML, the root and the version in that order, then hands each Ad to ReadAd, which
 * fills one VastDocumentAd through the creative and verification readers. Those readers append to
 * the ad they are given and branch on its wrapper flag, so that flag must be set before they run.
 * They rarely test for missing elements, because a pugixml lookup that finds nothing gives an
 * empty handle whose children, attributes and text are empty too. Malformed times and offsets
 * become nullopt rather than failing the document.
 */
#include "platform/ads/vast/VastDocument.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>

namespace engine {
namespace {

// Text of nothing but white space gives an empty string, which callers treat the same as a missing
// element.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The text of an element, CDATA or not, without the white space around it.
std::string TextOf(const pugi::xml_node& node) { return Trimmed(node.text().get()); }

// An absent attribute reads as 0, so 0 stands for "not given" in sizes, bitrates and sequence.
int IntAttribute(const pugi::xml_node& node, const char* name) { return node.attribute(name).as_int(0); }

// VAST's booleans are "true"/"false" (some servers write 1/0); absent gives `absent`.
bool BoolAttribute(const pugi::xml_node& node, const char* name, bool absent) {
  const pugi::xml_attribute a = node.attribute(name);
  return a ? a.as_bool(absent) : absent;
}

// The whole text must be one number: from_chars has to stop exactly at the end, so "5s", " 5" and
// empty text give nothing, as do negatives.
std::optional<double> Number(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

void AppendTexts(const pugi::xml_node& parent, const char* name, std::vector<std::string>& to) {
  for (const pugi::xml_node& n : parent.children(name))
    if (std::string url = TextOf(n); !url.empty()) to.push_back(std::move(url));
}

// Entries without an event name or a URL are dropped. An offset is read for progress events alone;
// for the others it stays empty even if the attribute is there.
void ReadTracking(const pugi::xml_node& events, std::vector<VastRawTracking>& to) {
  for (const pugi::xml_node& t : events.children("Tracking")) {
    VastRawTracking tracking{t.attribute("event").as_string(), TextOf(t), std::nullopt};
    if (tracking.event.empty() || tracking.url.empty()) continue;
    if (tracking.event == "progress") {
      tracking.offset = ParseVastOffset(t.attribute("offset").as_string());
      if (!tracking.offset) continue;  // a progress event needs its point
    }
    to.push_back(std::move(tracking));
  }
}

VastMediaFile ReadMediaFile(const pugi::xml_node& m) {
  VastMediaFile file;
  file.url = TextOf(m);
  file.type = m.attribute("type").as_string();
  file.width = IntAttribute(m, "width");
  file.height = IntAttribute(m, "height");
  file.bitrateKbps = IntAttribute(m, "bitrate");
  // The peak rate stands in when no average is given; if both are missing the bitrate stays 0.
  if (file.bitrateKbps == 0) file.bitrateKbps = IntAttribute(m, "maxBitrate");
  file.codec = m.attribute("codec").as_string();
  file.delivery = m.attribute("delivery").as_string();
  return file;
}

// A wrapper's linear creatives add their trackers; an inline ad plays its first linear creative.
void ReadLinear(const pugi::xml_node& linear, VastDocumentAd& ad) {
  // This return comes before anything is read, so later linear creatives of an inline ad add no
  // trackers or media files, and its trackers match the creative that plays.
  if (!ad.wrapper && ad.hasLinear) return;
  ReadTracking(linear.child("TrackingEvents"), ad.tracking);
  const pugi::xml_node clicks = linear.child("VideoClicks");
  AppendTexts(clicks, "ClickTracking", ad.clickTrackers);
  if (ad.wrapper) return;
  // Set even when no media file is found below, so VastResolver can tell a linear creative it
  // cannot play from an ad that has none.
  ad.hasLinear = true;
  ad.durationSeconds = ParseVastTime(TextOf(linear.child("Duration")));
  // A skipoffset that does not parse leaves the same empty value as an absent one.
  if (const pugi::xml_attribute skip = linear.attribute("skipoffset")) ad.skipOffset = ParseVastOffset(skip.value());
  ad.clickThrough = TextOf(clicks.child("ClickThrough"));
  for (const pugi::xml_node& m : linear.child("MediaFiles").children("MediaFile"))
    if (VastMediaFile file = ReadMediaFile(m); !file.url.empty()) ad.mediaFiles.push_back(std::move(file));
}

// A NonLinear or a Companion with a static picture; others (HTML, iframes) are not shown here.
void ReadStill(const pugi::xml_node& node, const char* clickThrough, const char* clickTracking,
               const pugi::xml_node& events, VastDocumentAd& ad) {
  const pugi::xml_node resource = node.child("StaticResource");
  if (!resource) return;
  VastStaticImage still;
  still.url = TextOf(resource);
  still.type = resource.attribute("creativeType").as_string();
  // The size comes from the NonLinear or Companion element, not from its StaticResource child.
  still.width = IntAttribute(node, "width");
  still.height = IntAttribute(node, "height");
  still.clickThrough = TextOf(node.child(clickThrough));
  AppendTexts(node, clickTracking, still.clickTrackers);
  // The events go through a temporary list because a still keeps creativeView URLs alone; the
  // other events are discarded here.
  std::vector<VastRawTracking> tracking;
  ReadTracking(events, tracking);
  for (VastRawTracking& t : tracking)
    if (t.event == "creativeView") still.creativeViewTrackers.push_back(std::move(t.url));
  if (!still.url.empty()) ad.stills.push_back(std::move(still));
}

void ReadCreatives(const pugi::xml_node& creatives, VastDocumentAd& ad) {
  for (const pugi::xml_node& creative : creatives.children("Creative")) {
    if (const pugi::xml_node linear = creative.child("Linear")) ReadLinear(linear, ad);
    // Stills are read for inline ads only; a wrapper contributes nothing but its linear trackers
    // and click trackers.
    if (ad.wrapper) continue;
    if (const pugi::xml_node nonLinear = creative.child("NonLinearAds"))
      for (const pugi::xml_node& n : nonLinear.children("NonLinear"))
        ReadStill(n, "NonLinearClickThrough", "NonLinearClickTracking", nonLinear.child("TrackingEvents"), ad);
    for (const pugi::xml_node& c : creative.child("CompanionAds").children("Companion"))
      ReadStill(c, "CompanionClickThrough", "CompanionClickTracking", c.child("TrackingEvents"), ad);
  }
}

void ReadVerifications(const pugi::xml_node& list, VastDocumentAd& ad) {
  for (const pugi::xml_node& v : list.children("Verification")) {
    VastVerification verification;
    verification.vendor = v.attribute("vendor").as_string();
    // JavaScriptResource wins when both kinds are present. With neither, the entry is still added,
    // with an empty URL and framework.
    const pugi::xml_node resource =
        v.child("JavaScriptResource") ? v.child("JavaScriptResource") : v.child("ExecutableResource");
    verification.resourceUrl = TextOf(resource);
    verification.apiFramework = resource.attribute("apiFramework").as_string();
    verification.parameters = TextOf(v.child("VerificationParameters"));
    ad.verifications.push_back(std::move(verification));
  }
}

VastDocumentAd ReadAd(const pugi::xml_node& adNode, const pugi::xml_node& body, bool wrapper) {
  VastDocumentAd ad;
  ad.id = adNode.attribute("id").as_string();
  ad.sequence = IntAttribute(adNode, "sequence");
  // Must be set before ReadCreatives, which together with ReadLinear uses it to decide what to
  // keep.
  ad.wrapper = wrapper;
  ad.adSystem = TextOf(body.child("AdSystem"));
  ad.title = TextOf(body.child("AdTitle"));
  AppendTexts(body, "Impression", ad.impressions);
  AppendTexts(body, "Error", ad.errors);
  if (wrapper) {
    ad.adTagUri = TextOf(body.child("VASTAdTagURI"));
    ad.followAdditionalWrappers = BoolAttribute(body, "followAdditionalWrappers", true);
    ad.fallbackOnNoAd = BoolAttribute(body, "fallbackOnNoAd", true);
  }
  ReadCreatives(body.child("Creatives"), ad);
  // 4.x keeps verifications in the ad; 3.0 in an extension of that type.
  ReadVerifications(body.child("AdVerifications"), ad);
  // Entries from extensions are appended after those of the ad itself, without removing
  // duplicates.
  for (const pugi::xml_node& e : body.child("Extensions").children("Extension"))
    if (std::strcmp(e.attribute("type").as_string(), "AdVerifications") == 0)
      ReadVerifications(e.child("AdVerifications"), ad);
  return ad;
}

// The dot is part of the test, so "3.0" passes while "3", "30.0" and an empty version do not.
bool ReadableVersion(std::string_view version) {
  return version.starts_with("2.") || version.starts_with("3.") || version.starts_with("4.");
}

}  // namespace

// Takes exactly three parts split at the first two colons. "01:02:03.5" gives 3600 + 120 + 3.5 =
// 3723.5. With a third colon, as in "1:2:3:4", the seconds part is "3:4", which Number refuses.
// Minutes and seconds must be below 60; hours have no upper limit.
std::optional<double> ParseVastTime(std::string_view text) {
  const std::string t = Trimmed(text);
  const auto firstColon = t.find(':');
  const auto secondColon = firstColon == std::string::npos ? std::string::npos : t.find(':', firstColon + 1);
  if (secondColon == std::string::npos) return std::nullopt;
  const auto hours = Number(std::string_view(t).substr(0, firstColon));
  const auto minutes = Number(std::string_view(t).substr(firstColon + 1, secondColon - firstColon - 1));
  const auto seconds = Number(std::string_view(t).substr(secondColon + 1));
  if (!hours || !minutes || !seconds || *minutes >= 60 || *seconds >= 60) return std::nullopt;
  return *hours * 3600 + *minutes * 60 + *seconds;
}

// The percent sign decides the form: "25%" gives {25, true}, to be scaled by a duration later, and
// "00:00:05" gives {5, false}. Percentages above 100 and empty text give nothing.
std::optional<VastOffset> ParseVastOffset(std::string_view text) {
  const std::string t = Trimmed(text);
  if (t.ends_with('%')) {
    const auto percent = Number(std::string_view(t).substr(0, t.size() - 1));
    if (!percent || *percent > 100) return std::nullopt;
    return VastOffset{*percent, true};
  }
  if (const auto seconds = ParseVastTime(t)) return VastOffset{*seconds, false};
  return std::nullopt;
}

VastParseResult ParseVastDocument(std::string_view xml) {
  VastParseResult result;
  pugi::xml_document doc;
  // No entity or doctype expansion is done by pugixml, so a document cannot pull in files or grow.
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
  if (!parsed) {
    // The document in the result is still empty at this point; callers must check error before
    // using it.
    result.error = vast_error::kXmlParse;
    result.reason = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return result;
  }
  const pugi::xml_node root = doc.child("VAST");
  if (!root) {
    result.error = vast_error::kSchema;
    result.reason = "no VAST element";
    return result;
  }
  VastDocument& document = result.document;
  document.version = root.attribute("version").as_string();
  // Read before the version check, so a document refused for its version still carries the root's
  // error URLs in the result.
  AppendTexts(root, "Error", document.errors);
  if (!ReadableVersion(document.version)) {
    result.error = vast_error::kVersion;
    result.reason = "VAST version \"" + document.version + "\" is not one this game reads";
    return result;
  }
  // A document without ads is not an error here: the list just stays empty and the caller decides
  // what that means. An Ad holding neither InLine nor Wrapper is skipped, and InLine wins if both
  // are present.
  for (const pugi::xml_node& adNode : root.children("Ad")) {
    if (const pugi::xml_node inLine = adNode.child("InLine")) document.ads.push_back(ReadAd(adNode, inLine, false));
    else if (const pugi::xml_node wrapper = adNode.child("Wrapper"))
      document.ads.push_back(ReadAd(adNode, wrapper, true));
  }
  return result;
}

}  // namespace engine
